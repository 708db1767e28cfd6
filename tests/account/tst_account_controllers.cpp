/*
 * Runs the account controllers against a local HTTP server whose answers each test prepares first,
 * then checks the controller's state, the snackbars, the navigation stack, the stored token and
 * the requests that arrived. init builds a new server and application context before each test
 * function and each data row. Requests finish through the event loop, so outcomes are awaited with
 * the QTRY macros, while plain comparisons check what must hold immediately. Functions ending in
 * _data supply the rows for the test of the same name.
 */
#include "account/AuthController.h"
#include "account/CurrentUser.h"
#include "account/DevicesController.h"
#include "account/HomeController.h"
#include "account/LoginController.h"
#include "account/ProfileController.h"
#include "account/RegisterController.h"
#include "account/SplashController.h"
#include "app/ApplicationContext.h"
#include "data/remote/HttpClient.h"
#include "navigation/Navigator.h"
#include "platform/Connectivity.h"
#include "platform/DeviceInfo.h"
#include "platform/ImageChooser.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QByteArray kUser
    = R"({"id":7,"username":"Mg Mg","userid":"u-7","email":"mg@example.com","plan":"p","profile_image":"http:\/\/img\/old.png"})";
// Put straight into the current user by tests that need somebody signed in without going through a
// login exchange.
const User kSignedIn { 7, "Mg Mg", "u-7", "mg@example.com", "p", "http://img/old.png" };

// The user's answer in the platform's image chooser.
class ScriptedChooser : public ImageChooser
{
public:
    ImageChoice answer;
    int opened = 0;
    // Kept from the opening until finish(), which lets a test act while the chooser is still open.
    // A second opening would replace it.
    std::function<void(const ImageChoice &)> pending;
    void chooseImage(QObject *, std::function<void(const ImageChoice &)> done) override
    {
        ++opened;
        pending = std::move(done);
    }
    void finish()
    {
        // Taken out of the member before the call, so a callback that opens the chooser again can
        // store a new one without destroying the one running. Calling finish() before any
        // chooseImage() would throw std::bad_function_call.
        auto done = std::move(pending);
        done(answer);
    }
};

// Gives the same identity on any computer, so watchMovie can compare the submitted form with fixed
// texts. The error argument is left untouched because the query always succeeds.
class FixedDevice : public DeviceInfo
{
public:
    std::optional<DeviceIdentity> query(QString *) const override
    {
        return DeviceIdentity { "machine-1", "Linux", "studio", "LENOVO 20XW" };
    }
};

// The controller holds on to this object, so a test can go offline and online between two attempts
// by flipping the flag.
class SwitchableConnectivity : public Connectivity
{
public:
    bool connected = true;
    bool isConnected() override { return connected; }
};

// The three helpers read the arguments of the i-th recorded snackbar: title, message, then a map
// holding the tone. The index must exist, so the count is normally checked or awaited before they
// are used.
QString snackTitle(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).toString();
}
QString snackMessage(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(1).toString();
}
QString snackTone(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(2).toMap().value("tone").toString();
}

} // namespace

class TestAccountControllers : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server so that, even without cleanup(), it is destroyed before the server
    // it talks to.
    std::unique_ptr<ApplicationContext> m_context;

    void storeToken(const QString &token) { TokenStoreSync::write(*m_context->tokenStore(), token); }
    QString storedToken() { return TokenStoreSync::read(*m_context->tokenStore()); }
    // The base address given to the context ends in "/api" and the server matches whole paths, so
    // "/login" has to be registered as "/api/login".
    QString api(const char *path) const { return QStringLiteral("/api") + QLatin1String(path); }

private slots:
    // Qt Test runs this once, before the first init() and therefore before any context exists.
    void initTestCase() { TestEnvironment::isolate(); }
    void init()
    {
        m_server = std::make_unique<FixtureServer>();
        // The settings need the server's address, so the server has to be created first.
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
    }
    void cleanup()
    {
        // Opposite order to init(): the context, with its HTTP client, goes while the server still
        // exists.
        m_context.reset();
        m_server.reset();
    }

    // --- login and registration ---

    void login_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("accepted") << QByteArray(R"({"success":true,"token":"new-token","user":)" + kUser + "}") << 200
                                  << true << QString();
        // A readable refusal needs the token and user members even though they are empty; it then
        // gets the wording for wrong credentials.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"token":"","user":null})") << 200 << false
                                 << "Email Or Password မှားနေပါသည်။";
        // With token and user missing, the answer counts as unreadable, so the general error text
        // appears and the server's "no" is dropped.
        QTest::newRow("refused without token fails to read") << QByteArray(R"({"success":false,"message":"no"})") << 200
                                                             << false << "တစ်ခုခု မှားယွင်းနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။";
        // For an error status the message from the body is shown in place of a built-in text.
        QTest::newRow("server's own message")
            << QByteArray(R"({"message":"Account locked"})") << 403 << false << "Account locked";
    }
    void login()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, succeeds);
        QFETCH(QString, errorText);
        // Gives the final token check something to tell apart: success must replace this value,
        // and each kind of failure must leave it alone.
        storeToken(QStringLiteral("earlier-token"));
        m_server->answer(api("/login"), body, status);
        LoginController controller;
        // The blanks around and inside the password are deliberate: the form check below expects
        // them unchanged, so trimming the input would fail the test.
        controller.login(QStringLiteral("mg@example.com"), QStringLiteral(" pass word "));
        // Checked before the event loop runs, so the loading flag has to be set inside login()
        // itself. That flag is also what makes the second press harmless.
        QVERIFY(controller.isLoading());
        controller.login(QStringLiteral("mg@example.com"), QStringLiteral("again")); // a second press sends nothing
        QTRY_VERIFY(!controller.isLoading());
        QCOMPARE(m_server->requestCount(), 1);
        const auto form = m_server->lastRequest().form();
        // FullyDecoded undoes the percent-encoding, so the comparison is with the text as typed.
        QCOMPARE(form.queryItemValue("email", QUrl::FullyDecoded), QStringLiteral("mg@example.com"));
        QCOMPARE(form.queryItemValue("password", QUrl::FullyDecoded), QStringLiteral(" pass word "));
        QCOMPARE(controller.succeeded(), succeeds);
        // A refused login ends as Failed even with status 200, unlike a refused registration,
        // which ends as Done.
        QCOMPARE(controller.status(), succeeds ? RequestState::Done : RequestState::Failed);
        QCOMPARE(controller.errorText(), errorText);
        QCOMPARE(storedToken(), succeeds ? QStringLiteral("new-token") : QStringLiteral("earlier-token"));
        QCOMPARE(bool(m_context->currentUser()->user()), succeeds);
    }

    void registration_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The expected RequestState is carried as an int, so the rows cast it on the way in and
        // the test casts the actual status before comparing.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("text"); // message when done, error text when failed
        QTest::newRow("created") << QByteArray(R"({"success":true,"message":"Account created"})") << 200
                                 << int(RequestState::Done) << true << "Account created";
        // The exchange itself worked, so the state is Done; succeeded() is what tells a refusal
        // from a created account, and message() holds the reason.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Email already used"})") << 200
                                 << int(RequestState::Done) << false << "Email already used";
        // The message is required even when success is true: without it the answer cannot be read
        // and the state becomes Failed.
        QTest::newRow("no message fails to read")
            << QByteArray(R"({"success":true})") << 200 << int(RequestState::Failed) << false
            << "တစ်ခုခု မှားယွင်းနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။";
    }
    void registration()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, state);
        QFETCH(bool, succeeded);
        QFETCH(QString, text);
        m_server->answer(api("/pro/register"), body, status);
        RegisterController controller;
        controller.registerAccount(QStringLiteral("Mg Mg"), QStringLiteral("mg@example.com"), QStringLiteral("secret"));
        QTRY_VERIFY(!controller.isLoading());
        QCOMPARE(int(controller.status()), state);
        QCOMPARE(controller.succeeded(), succeeded);
        // The text lives in a different place for each outcome, so the expected state picks which
        // getter is compared.
        QCOMPARE(state == RequestState::Done ? controller.message() : controller.errorText(), text);
        const auto form = m_server->lastRequest().form();
        QCOMPARE(form.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("Mg Mg"));
        QVERIFY(!m_context->currentUser()->user()); // not signed in
    }

    // --- devices ---

    void fetchDevices()
    {
        auto &devices = *m_context->devicesController();
        // No token has been stored yet, so the fetch must fail with its own text before anything
        // reaches the server.
        devices.fetchDevices();
        QTRY_COMPARE(devices.status(), RequestState::Failed);
        QCOMPARE(devices.errorText(), QStringLiteral("Authentication Token not found."));
        QCOMPARE(m_server->requestCount(), 0);

        storeToken(QStringLiteral("tok"));
        // The third entry is the computer the test runs on.
        const QString thisId = m_context->deviceInfo()->identity().androidid;
        // The entries cover an ordinary device, a null and a device without an id. The null keeps
        // its place in the list, which makes the size 3 but the non-empty count 2.
        m_server->answer(api("/pro/getDevices"),
            QStringLiteral(
                R"({"bind":"2025-03-05 10:00:00","devices":[{"id":3,"type":"iOS","name":"unknown",)"
                R"("model":"iPhone14,5","androidid":"other-machine"},null,{"type":"Web","androidid":"%1"}]})")
                .arg(thisId)
                .toUtf8());
        devices.fetchDevices();
        QTRY_COMPARE(devices.status(), RequestState::Done);
        QCOMPARE(m_server->lastRequest().header("authorization"), QStringLiteral("Bearer tok"));
        QCOMPARE(devices.devices().size(), 3);
        QCOMPARE(devices.nonEmptyCount(), 2);
        QCOMPARE(devices.bind(), QStringLiteral("2025-03-05 10:00:00"));
        const QVariantMap first = devices.devices().at(0).toMap();
        QCOMPARE(first.value("id").toLongLong(), 3);
        QVERIFY(devices.devices().at(1).toMap().value("isEmpty").toBool());
        // A missing id stays a null value and does not turn into 0, which could be taken for a
        // real id.
        QVERIFY(devices.devices().at(2).toMap().value("id").isNull());
        QVERIFY(!first.value("isThisDevice").toBool());
        QVERIFY(!devices.devices().at(1).toMap().value("isThisDevice").toBool());
        // An identity beginning with "unknown" must not match, even against an equal id, so the
        // expected flag depends on what the host reports.
        QCOMPARE(devices.devices().at(2).toMap().value("isThisDevice").toBool(), !thisId.startsWith("unknown"));

        // A list without `devices` fails to read.
        m_server->answer(api("/pro/getDevices"), R"({"bind":null})");
        devices.fetchDevices();
        QTRY_COMPARE(devices.status(), RequestState::Failed);
        // Two views ask at once: the newer fetch replaces the older, which sends nothing.
        m_server->answer(api("/pro/getDevices"), R"({"bind":null,"devices":[]})");
        m_server->clearRequests();
        QSignalSpy finished(&devices, &DevicesController::fetchFinished);
        // Both spies are created after the earlier fetches and clearRequests() drops their
        // requests, so each count of 1 below covers the two calls together.
        QSignalSpy ended(m_context->httpClient(), &HttpClient::requestEnded);
        devices.fetchDevices();
        devices.fetchDevices();
        QTRY_COMPARE(ended.count(), 1);
        // The replaced fetch must not report an end either, or a view would take the newer one for
        // finished.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(devices.status(), RequestState::Done);
    }

    void removeDevice_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<bool>("reloads");
        // Of the three outcomes, this is the one that changes the device list, hence the one
        // followed by a reload.
        QTest::newRow("signed out") << QByteArray(R"({"success":true,"message":"Device logged out"})") << 200
                                    << "Success"
                                    << "Device logged out"
                                    << "success" << true;
        QTest::newRow("24-hour rule") << QByteArray(R"({"success":false,"message":"24 နာရီ မပြည့်သေးပါ"})") << 200
                                      << "Error!"
                                      << "24 နာရီ မပြည့်သေးပါ"
                                      << "error" << false;
        // The empty object has no message to show, so title and text come from the application.
        // The 401 asks the user to log in again.
        QTest::newRow("failure") << QByteArray("{}") << 401 << "အသိပေးချက်"
                                 << "Login ပြန်ဝင်ပေးပါ။"
                                 << "error" << false;
    }
    void removeDevice()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, tone);
        QFETCH(bool, reloads);
        storeToken(QStringLiteral("tok"));
        m_server->answer(api("/pro/logoutDevices"), body, status);
        // Prepared for all rows, so the reload after a successful removal finds an answer.
        m_server->answer(api("/pro/getDevices"), R"({"devices":[]})");
        auto &devices = *m_context->devicesController();
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        QSignalSpy finished(&devices, &DevicesController::removeFinished);
        devices.removeDevice(42);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackTitle(snackbars, 0), title);
        QCOMPARE(snackMessage(snackbars, 0), message);
        QCOMPARE(snackTone(snackbars, 0), tone);
        // Looks at the first request, since the reload may already have become the last one.
        QCOMPARE(m_server->requests().at(0).form().queryItemValue("id"), QStringLiteral("42"));
        // removeFinished may be emitted before the reload reaches the server, so the second
        // request is awaited.
        if (reloads)
            QTRY_COMPARE(m_server->requestCount(), 2);
        else
            QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(storedToken(), QStringLiteral("tok")); // nothing changes the session
    }

    // --- the home header's registration before watching ---

    void watchMovie_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opensCategories");
        QTest::addColumn<QString>("snackbar");
        // "ok" and "save" both let the user through without a snackbar; the message in the body is
        // then ignored.
        QTest::newRow("ok") << QByteArray(R"({"result":"ok","message":"m"})") << 200 << true << QString();
        QTest::newRow("save") << QByteArray(R"({"result":"save","message":"m"})") << 200 << true << QString();
        // A refusal with status 200: the server's own message is shown and the user stays on the
        // home screen.
        QTest::newRow("limit") << QByteArray(R"({"result":"limit","message":"Device limit reached"})") << 200 << false
                               << "Device limit reached";
        QTest::newRow("failure") << QByteArray("{}") << 500 << false << "တစ်ခုခု မှားယွင်းနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။";
    }
    void watchMovie()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, opensCategories);
        QFETCH(QString, snackbar);
        storeToken(QStringLiteral("tok"));
        m_context->currentUser()->setUser(kSignedIn);
        // Gives the stack a known bottom, so the final comparison shows whether a screen was added
        // on top or replaced it.
        m_context->navigator()->replaceAllNamed(QStringLiteral("/home"));
        m_server->answer(api("/pro/v2/saveDevice"), body, status);
        FixedDevice device;
        // Built by hand to pass in the fixed device; the other collaborators come from the
        // context, so their effects can be observed there. The device is declared first and so
        // outlives the controller.
        HomeController home(*m_context->tokenStore(), *m_context->currentUser(), *m_context->apiService(), device,
            *m_context->devicesController(), *m_context->navigator(), *m_context->snackbarBus());
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        // Must be registered before the warning is logged. Qt Test fails a test whose expected
        // message never comes, so it is limited to the failing row.
        if (status != 200)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to save device: "));
        home._handleWatchMovieTap();
        // The busy flag must be up as soon as the call returns, because it is what blocks the
        // second tap.
        QVERIFY(home.isRegistering());
        home._handleWatchMovieTap(); // ignored while busy
        QTRY_VERIFY(!home.isRegistering());
        QCOMPARE(m_server->requestCount(), 1);
        const auto form = m_server->lastRequest().form();
        QCOMPARE(form.queryItemValue("androidid"), QStringLiteral("machine-1"));
        QCOMPARE(form.queryItemValue("type"), QStringLiteral("Linux"));
        QCOMPARE(form.queryItemValue("name"), QStringLiteral("studio"));
        QCOMPARE(form.queryItemValue("model", QUrl::FullyDecoded), QStringLiteral("LENOVO 20XW"));
        // The text id "u-7" is sent, not the numeric id 7 of the same user.
        QCOMPARE(form.queryItemValue("userid"), QStringLiteral("u-7"));
        // "/categories" is asked for on top of home (its screen may not exist yet).
        QCOMPARE(m_context->navigator()->stack(),
            (opensCategories ? QStringList { "HomeScreen", "CategoriesScreen" } : QStringList { "HomeScreen" }));
        QCOMPARE(snackbars.count(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) {
            QCOMPARE(snackTitle(snackbars, 0), QStringLiteral("အသိပေးချက်"));
            QCOMPARE(snackMessage(snackbars, 0), snackbar);
        }
    }

    void watchMovieNeedsASignedInUser()
    {
        storeToken(QStringLiteral("tok")); // a token but nobody signed in
        FixedDevice device;
        HomeController home(*m_context->tokenStore(), *m_context->currentUser(), *m_context->apiService(), device,
            *m_context->devicesController(), *m_context->navigator(), *m_context->snackbarBus());
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        home._handleWatchMovieTap();
        // The attempt must also clear the busy flag when it stops early, otherwise the button
        // would stay blocked.
        QTRY_VERIFY(!home.isRegistering());
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackMessage(snackbars, 0), QStringLiteral("Login ပြန်ဝင်ပေးပါ။"));
        // The missing user is noticed before the device is registered, so the token alone sends
        // nothing.
        QCOMPARE(m_server->requestCount(), 0);
    }

    // --- the profile picture ---

    void changePicture()
    {
        // One controller goes through five outcomes in turn, and the spies and the chooser keep
        // counting throughout. Snackbar 0 belongs to the missing token, 1 to the accepted upload,
        // 2 to the refusal and 3 to the unavailable chooser, so adding a step in between shifts
        // the later numbers.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("me.png"));
        {
            // The inner scope closes the file, which flushes its bytes before the controller is
            // given the path.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The content need not be a real picture: the checks below look at the part's name and
            // file name.
            f.write(QByteArray(8, char(0x89)));
        }
        ScriptedChooser chooser;
        ProfileController profile(chooser, *m_context->apiService(), *m_context->tokenStore(),
            *m_context->currentUser(), *m_context->snackbarBus());
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        QSignalSpy uploads(&profile, &ProfileController::uploadFinished);
        m_context->currentUser()->setUser(kSignedIn);

        // Cancelling changes nothing and shows nothing.
        profile.changeProfileImage();
        // Busy starts with the tap, not with the upload, so one flag covers the open chooser as
        // well.
        QVERIFY(profile.isBusy());
        profile.changeProfileImage(); // a second tap while the chooser is open
        QCOMPARE(chooser.opened, 1);
        chooser.answer = ImageChoice::cancelled();
        chooser.finish();
        QVERIFY(!profile.isBusy());
        QCOMPARE(snackbars.count(), 0);

        // No token: nothing is sent.
        chooser.answer = ImageChoice::chosen(file);
        profile.changeProfileImage();
        chooser.finish();
        // uploadFinished is emitted even though nothing was sent; after a cancelled choice it is
        // not, so this is the first.
        QTRY_COMPARE(uploads.count(), 1);
        QCOMPARE(profile.status(), RequestState::Failed);
        QCOMPARE(snackMessage(snackbars, 0), QStringLiteral("Authentication Token not found."));
        QCOMPARE(snackTitle(snackbars, 0), QStringLiteral("အသိပေးချက်"));
        QCOMPARE(m_server->requestCount(), 0);

        // Accepted: the user gets the new picture without a reload.
        storeToken(QStringLiteral("tok"));
        FixtureServer::Answer accepted(
            200, R"({"success":true,"message":"Updated","profile_image":"http:\/\/img\/new.png"})");
        // Holds the answer back for 200 ms so that the upload is still running when the next tap
        // is tried.
        accepted.silenceMs = 200;
        m_server->answer(api("/pro/upload/profile"), accepted);
        profile.changeProfileImage();
        chooser.finish();
        QVERIFY(profile.isBusy());
        profile.changeProfileImage(); // a tap while the upload runs opens no second chooser
        QTRY_COMPARE(uploads.count(), 2);
        // Three openings: the cancelled one, the one without a token and this one. Had the tap
        // during the upload got through, there would be four.
        QCOMPARE(chooser.opened, 3);
        // The new address is taken from the upload's answer, since no request for the user is
        // made.
        QCOMPARE(m_context->currentUser()->user()->profileImage, QStringLiteral("http://img/new.png"));
        QCOMPARE(snackTitle(snackbars, 1), QStringLiteral("Success"));
        QCOMPARE(snackMessage(snackbars, 1), QStringLiteral("Updated"));
        const auto request = m_server->lastRequest();
        QCOMPARE(request.parts.size(), 1);
        QCOMPARE(request.parts.at(0).name, QStringLiteral("profile"));
        QCOMPARE(request.parts.at(0).fileName, QStringLiteral("me.png"));

        // Refused: the picture stays.
        m_server->answer(api("/pro/upload/profile"), R"({"success":false,"message":"Too large","profile_image":""})");
        profile.changeProfileImage();
        chooser.finish();
        QTRY_COMPARE(uploads.count(), 3);
        QCOMPARE(snackTitle(snackbars, 2), QStringLiteral("Failed"));
        QCOMPARE(m_context->currentUser()->user()->profileImage, QStringLiteral("http://img/new.png"));
        // As with registration, a refusal that could be read counts as Done; the title "Failed" is
        // what tells the user.
        QCOMPARE(profile.status(), RequestState::Done);

        // No chooser could be shown: the user is told, nothing is sent, the picture stays usable.
        const int sent = m_server->requestCount();
        chooser.answer = ImageChoice::unavailable();
        profile.changeProfileImage();
        chooser.finish();
        // Checked without waiting: no request follows, so the busy flag has to drop inside the
        // callback.
        QVERIFY(!profile.isBusy());
        QCOMPARE(snackbars.count(), 4);
        QCOMPARE(snackTitle(snackbars, 3), QStringLiteral("Error"));
        QCOMPARE(snackTone(snackbars, 3), QStringLiteral("error"));
        QCOMPARE(m_server->requestCount(), sent);
        // Still three, because an unavailable chooser never becomes an upload.
        QCOMPARE(uploads.count(), 3);
    }

    // --- the splash screen's steps ---

    void splash_data()
    {
        QTest::addColumn<QString>("localVersion");
        QTest::addColumn<QByteArray>("update");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("canPostpone");
        // macshow is 1 here, so the equal version is what keeps the dialog away.
        QTest::newRow("same version")
            << "2.1.0"
            << QByteArray(
                   R"({"macversion":"2.1.0","macdl":"https:\/\/x\/dl","macstatus":"a","macforce":0,"macshow":1})")
            << 200 << false << false;
        // The local version is the newer one and the dialog still appears, since any difference
        // counts. After JSON decoding macstatus holds a literal backslash-r-backslash-n, the
        // separator changelogLines splits at.
        QTest::newRow("other version, shown")
            << "2.1.0"
            << QByteArray(
                   R"({"macversion":"2.0.9","macdl":"https:\/\/x\/dl","macstatus":"a\\r\\nb","macforce":0,"macshow":1})")
            << 200 << true << true;
        // The number arrives as 1.0 and has to be read as 1; otherwise the mandatory update could
        // be postponed.
        QTest::newRow("mandatory, force as 1.0")
            << "2.0.9"
            << QByteArray(
                   R"({"macversion":"2.1.0","macdl":"https:\/\/x\/dl","macstatus":"a","macforce":1.0,"macshow":1})")
            << 200 << true << false;
        // macforce 1 does not override macshow 0: an update that is not to be shown stays hidden
        // even when mandatory.
        QTest::newRow("not shown")
            << "2.0.9"
            << QByteArray(
                   R"({"macversion":"2.1.0","macdl":"https:\/\/x\/dl","macstatus":"a","macforce":1,"macshow":0})")
            << 200 << false << false;
        // A failed check and an unreadable record must not hold the user at the splash screen;
        // both go on as if there were no update.
        QTest::newRow("check fails") << "2.0.9" << QByteArray("{}") << 500 << false << false;
        QTest::newRow("unreadable record") << "2.0.9" << QByteArray(R"({"macversion":2})") << 200 << false << false;
    }
    void splash()
    {
        QFETCH(QString, localVersion);
        QFETCH(QByteArray, update);
        QFETCH(int, status);
        QFETCH(bool, dialog);
        QFETCH(bool, canPostpone);
        m_server->answer(api("/v2/get/mac/update"), update, status);
        SwitchableConnectivity connectivity;
        // The local version is a constructor argument, which lets each row choose its own.
        SplashController splash(connectivity, *m_context->apiService(), *m_context->authController(), localVersion);
        QSignalSpy offered(&splash, &SplashController::updateAvailable);
        QSignalSpy stack(m_context->navigator(), &Navigator::stackChanged);
        // The second condition picks out the unreadable row: there the version is a bare number,
        // while in the other records a quote follows the colon.
        if (status != 200 || update.contains("\"macversion\":2"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error checking for update: "));
        splash._checkConnectivityAndProceed();
        if (dialog) {
            QTRY_COMPARE(offered.count(), 1);
            // The fourth argument of updateAvailable says whether the dialog may be postponed.
            QCOMPARE(offered.at(0).at(3).toBool(), canPostpone);
            // Navigation has to wait while the dialog is offered, so the stack must not have
            // changed at all.
            QCOMPARE(stack.count(), 0);
        } else {
            // On to the automatic sign-in, which without a token opens the login screen.
            QTRY_COMPARE(m_context->navigator()->stack(), QStringList { "LoginScreen" });
            QCOMPARE(offered.count(), 0);
        }
    }

    void splashWithoutNetworkWaitsForRetry()
    {
        // Versions "x" and "1.0.0" differ, but macshow is 0, so the retry leads to the login
        // screen without a dialog.
        m_server->answer(
            api("/v2/get/mac/update"), R"({"macversion":"x","macdl":"","macstatus":"","macforce":0,"macshow":0})");
        SwitchableConnectivity connectivity;
        connectivity.connected = false;
        SplashController splash(connectivity, *m_context->apiService(), *m_context->authController(), "1.0.0");
        QSignalSpy offline(&splash, &SplashController::noInternet);
        splash._checkConnectivityAndProceed();
        // Compared without waiting: the missing network is reported during the call, before any
        // request is made.
        QCOMPARE(offline.count(), 1);
        QCOMPARE(m_server->requestCount(), 0);
        connectivity.connected = true;
        // The same entry point serves the retry, so a first offline attempt must leave the
        // controller able to start again.
        splash._checkConnectivityAndProceed(); // Retry
        QTRY_COMPARE(m_context->navigator()->stack(), QStringList { "LoginScreen" });
    }

    void closedSplashDropsTheAnswer()
    {
        // The service holds its answer until the test ends: the request is surely in flight.
        FixtureServer::Answer update { 200,
            R"({"macversion":"9","macdl":"","macstatus":"","macforce":0,"macshow":1})" };
        // Ten minutes, far beyond the time QTRY_COMPARE waits, so the request cannot end by being
        // answered during the test.
        update.silenceMs = 600'000;
        m_server->answer(api("/v2/get/mac/update"), update);
        SwitchableConnectivity connectivity;
        auto splash = std::make_unique<SplashController>(
            connectivity, *m_context->apiService(), *m_context->authController(), "1.0.0");
        QSignalSpy ended(m_context->httpClient(), &HttpClient::requestEnded);
        splash->_checkConnectivityAndProceed();
        // Waits until the request has arrived; closing earlier could end it before it was sent and
        // would test something else.
        QTRY_COMPARE(m_server->requestCount(), 1);
        splash.reset(); // the screen closes while the request runs
        // With the answer held back, destroying the controller is what ends the request.
        QTRY_COMPARE(ended.count(), 1);
        // An empty stack shows that the ended request was not treated as a failed check, which
        // would have opened the login screen.
        QCOMPARE(m_context->navigator()->depth(), 0);
    }
};

// Supplies main() with an application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestAccountControllers)
#include "tst_account_controllers.moc"
