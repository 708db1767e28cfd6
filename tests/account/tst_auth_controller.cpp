/*
 * Drives sign-in, refresh and sign-out through a complete ApplicationContext whose service address
 * points at a local FixtureServer. The tests judge the results from outside: the navigator's
 * stack, the stored token, the current user, emitted signals and the server's request count. Qt
 * Test runs init() and cleanup() around each data row, so every row gets a new server and context.
 * A typical test seeds token and user, scripts an answer, calls the controller and waits with a
 * QTRY macro, because outcomes arrive through the event loop; the plain comparisons after that
 * wait check state that must already be settled.
 */
#include "account/AuthController.h"
#include "account/CurrentUser.h"
#include "app/ApplicationContext.h"
#include "data/remote/HttpClient.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QtTest>
#include <memory>

namespace {

// Kept apart from its envelope so that the "success false" row can wrap the same valid user in a
// failing answer. In the raw literal the backslashes stay in the text, where JSON reads \/ as a
// plain slash.
const QByteArray kUser
    = R"({"id":7,"username":"Mg Mg","userid":"u-7","email":"mg@example.com","plan":"p","profile_image":"http:\/\/img\/7.png"})";
// The token differs from the ones the tests store, so an overwrite of the stored token would show.
const QByteArray kUserInfo = R"({"success":true,"token":"ignored-token","user":)" + kUser + "}";

} // namespace

// AuthController over the application's own wiring, the service being a fixture server.
class TestAuthController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server, so it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<ApplicationContext> m_context;

    // These look the object up on each call because init() replaces the context; a reference kept
    // from one row would dangle in the next.
    AuthController &auth() { return *m_context->authController(); }
    Navigator &navigator() { return *m_context->navigator(); }
    CurrentUser &users() { return *m_context->currentUser(); }

    void storeToken(const QString &token) { TokenStoreSync::write(*m_context->tokenStore(), token); }
    QString storedToken() { return TokenStoreSync::read(*m_context->tokenStore()); }

private slots:
    void initTestCase() { TestEnvironment::isolate(); }

    void init()
    {
        // The server comes first because the context's settings need its URL.
        m_server = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
        // Gives each test a known start page. The tests push route names but compare screen names:
        // a stack still reading "SplashScreen" means the controller did not navigate.
        navigator().replaceAllNamed(QStringLiteral("/splash"));
    }
    void cleanup()
    {
        // The context goes before the server it talks to. The server may already be gone, as in
        // noNetworkShowsTheDialog(), and resetting an empty unique_ptr does nothing.
        m_context.reset();
        m_server.reset();
    }

    void noOrEmptyTokenGoesToLogin_data()
    {
        QTest::addColumn<bool>("storeEmpty");
        QTest::newRow("no token") << false;
        // Writes a null QString, which must lead to the same page as a store left untouched.
        QTest::newRow("empty token") << true;
    }
    void noOrEmptyTokenGoesToLogin()
    {
        QFETCH(bool, storeEmpty);
        if (storeEmpty)
            storeToken(QString());
        // A spy records only what is emitted after its construction, so it has to exist before the
        // call under test.
        QSignalSpy failed(&auth(), &AuthController::autoLoginFailed);
        auth().tryAutoLogin();
        QTRY_COMPARE(navigator().stack(), QStringList { "LoginScreen" });
        // Without a token the decision is made locally, and it is an ordinary outcome rather than
        // a failure.
        QCOMPARE(m_server->requestCount(), 0);
        QCOMPARE(failed.count(), 0);
    }

    void validTokenGoesHomeWithUser()
    {
        storeToken(QStringLiteral("tok-1"));
        m_server->answer(QStringLiteral("/api/get/userinfo"), kUserInfo);
        auth().tryAutoLogin();
        QTRY_COMPARE(navigator().stack(), QStringList { "HomeScreen" });
        // QVERIFY leaves the test function when it fails, which protects the dereference on the
        // next line.
        QVERIFY(users().user());
        QCOMPARE(users().user()->email, QStringLiteral("mg@example.com"));
        const auto request = m_server->lastRequest();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.header(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
        // The token in the answer is not stored.
        QCOMPARE(storedToken(), QStringLiteral("tok-1"));
    }

    void failuresShowTheDialogAndKeepTheToken_data()
    {
        // Each row is a different way of not getting a user. Three of the answers with status 200
        // parse as JSON, so neither the status nor valid syntax is enough for a login.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("success with null user") << QByteArray(R"({"success":true,"token":"t","user":null})") << 200;
        QTest::newRow("success false") << QByteArray(R"({"success":false,"token":"t","user":)" + kUser + "}") << 200;
        // Even a rejected token stays in the store, so the outcome matches the other rows.
        QTest::newRow("401") << QByteArray(R"({"message":"Unauthenticated."})") << 401;
        // Valid JSON with a string where the other answers carry a boolean.
        QTest::newRow("answer that fails to read") << QByteArray(R"({"success":"yes"})") << 200;
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 200;
    }
    void failuresShowTheDialogAndKeepTheToken()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        storeToken(QStringLiteral("tok-2"));
        m_server->answer(QStringLiteral("/api/get/userinfo"), body, status);
        QSignalSpy failed(&auth(), &AuthController::autoLoginFailed);
        auth().tryAutoLogin();
        QTRY_COMPARE(failed.count(), 1);
        // The user stays on the start page from init(); only the signal reports the failure.
        QCOMPARE(navigator().stack(), QStringList { "SplashScreen" });
        QVERIFY(!users().user());
        QCOMPARE(storedToken(), QStringLiteral("tok-2"));
    }

    void noNetworkShowsTheDialog()
    {
        storeToken(QStringLiteral("tok-3"));
        // The context keeps the old URL, so the request goes to a port that has just been closed.
        m_server.reset(); // nobody listens on the service's port any more
        QSignalSpy failed(&auth(), &AuthController::autoLoginFailed);
        auth().tryAutoLogin();
        // QTRY_COMPARE gives up after 5 s by default; the connection failure is allowed 20 s to be
        // reported.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(navigator().stack(), QStringList { "SplashScreen" });
        QCOMPARE(storedToken(), QStringLiteral("tok-3"));
    }

    void retrySucceedsOnceTheServiceAnswers()
    {
        storeToken(QStringLiteral("tok-3"));
        m_server->answer(QStringLiteral("/api/get/userinfo"), "{}", 503);
        QSignalSpy failed(&auth(), &AuthController::autoLoginFailed);
        auth().tryAutoLogin();
        QTRY_COMPARE(failed.count(), 1);
        // Has to be in place before the second attempt, which would otherwise meet the 503 again.
        m_server->answer(QStringLiteral("/api/get/userinfo"), kUserInfo);
        auth().tryAutoLogin(); // the dialog's Retry
        QTRY_COMPARE(navigator().stack(), QStringList { "HomeScreen" });
        // Still 1, from the first attempt: the successful retry adds no failure.
        QCOMPARE(failed.count(), 1);
    }

    void loginPageClearsTheSession()
    {
        storeToken(QStringLiteral("tok-4"));
        users().setUser(User { 1, "a", "1", "a@b.cc", "p", "" });
        // Makes the stack two pages deep, so the comparison below shows that all of it is replaced
        // and not just the top page.
        navigator().pushNamed(QStringLiteral("/register"));
        auth()._clearSessionAndGoToLogin();
        QTRY_COMPARE(navigator().stack(), QStringList { "LoginScreen" });
        QVERIFY(!users().user());
        QCOMPARE(storedToken(), QString());
    }

    void confirmedLogoutLeavesOnlyLogin()
    {
        storeToken(QStringLiteral("tok-5"));
        users().setUser(User { 1, "a", "1", "a@b.cc", "p", "" });
        navigator().replaceAllNamed(QStringLiteral("/home"));
        navigator().pushNamed(QStringLiteral("/profile"));
        QSignalSpy confirm(&auth(), &AuthController::logoutConfirmationRequested);
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        auth().logout();
        // Compared without waiting, so logout() has to emit the request before it returns.
        QCOMPARE(confirm.count(), 1);
        QCOMPARE(storedToken(), QStringLiteral("tok-5")); // nothing happens before Confirm
        auth().confirmLogout();
        // The snackbar is the only thing waited for. Page, user and token are then compared at
        // once, so sign-out must have dealt with them by the time this wait ends.
        QTRY_COMPARE(snackbars.count(), 1);
        QCOMPARE(snackbars.at(0).at(0).toString(), QStringLiteral("Logged Out"));
        QCOMPARE(snackbars.at(0).at(1).toString(), QStringLiteral("အောင်မြင်စွာ logout လုပ်ပြီးပါပြီ"));
        QCOMPARE(navigator().stack(), QStringList { "LoginScreen" });
        QVERIFY(!users().user());
        QCOMPARE(storedToken(), QString());
        QCOMPARE(m_server->requestCount(), 0); // signing out is purely local
    }

    void refresh_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An empty title also makes refresh() skip the checks of the snackbar's arguments.
        QTest::addColumn<QString>("title"); // empty: no snackbar
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("email"); // the user afterwards
        QTest::newRow("fresh user") << kUserInfo << 200 << QString() << QString() << "mg@example.com";
        QTest::newRow("null user") << QByteArray(R"({"success":true,"token":"t","user":null})") << 200
                                   << "Refresh Failed"
                                   << "User data ကိုပြန်လည်ရယူနိုင်ခြင်းမရှိပါ"
                                   << "old@example.com";
        // Failures are worded for people, never as the client's own error text.
        QTest::newRow("server error") << QByteArray("{}") << 500 << "Refresh Error"
                                      << "An error occurred: တစ်ခုခု မှားယွင်းနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။"
                                      << "old@example.com";
        // A message in the answer takes the place of the general wording, behind the same "An
        // error occurred: " prefix.
        QTest::newRow("server's own message")
            << QByteArray(R"({"message":"Down for maintenance"})") << 503 << "Refresh Error"
            << "An error occurred: Down for maintenance"
            << "old@example.com";
    }
    void refresh()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, email);
        storeToken(QStringLiteral("tok-6"));
        users().setUser(User { 1, "old", "1", "old@example.com", "p", "" });
        navigator().replaceAllNamed(QStringLiteral("/home"));
        m_server->answer(QStringLiteral("/api/get/userinfo"), body, status);
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        QSignalSpy finished(&auth(), &AuthController::refreshFinished);
        auth().refreshUserData();
        // Checked before the event loop runs again, so the flag must be up when refreshUserData()
        // returns.
        QVERIFY(auth().isRefreshing());
        QTRY_COMPARE(finished.count(), 1);
        // The flag has to be down once refreshFinished has been seen.
        QVERIFY(!auth().isRefreshing());
        QCOMPARE(users().user()->email, email);
        QCOMPARE(snackbars.count(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(snackbars.at(0).at(0).toString(), title);
            QCOMPARE(snackbars.at(0).at(1).toString(), message);
            // The third signal argument is a map of options.
            QCOMPARE(snackbars.at(0).at(2).toMap().value("position").toString(), QStringLiteral("bottom"));
        }
        // A failed refresh, unlike a missing token, leaves the user on the current page.
        QCOMPARE(navigator().stack(), QStringList { "HomeScreen" });
    }

    void refreshWithoutTokenSignsOut()
    {
        users().setUser(User { 1, "old", "1", "old@example.com", "p", "" });
        navigator().replaceAllNamed(QStringLiteral("/home"));
        QSignalSpy finished(&auth(), &AuthController::refreshFinished);
        auth().refreshUserData();
        // The finished signal is due on this early exit too, so whoever waits for it is released.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(navigator().stack(), QStringList { "LoginScreen" });
        QVERIFY(!users().user());
        QCOMPARE(m_server->requestCount(), 0);
    }

    // Signing out while a refresh waits on a silent service: the refresh ends with the
    // session, its busy flag is cleared and nothing it asked for lands afterwards.
    void signOutEndsARefreshInFlight()
    {
        storeToken(QStringLiteral("tok-7"));
        users().setUser(User { 1, "old", "1", "old@example.com", "p", "" });
        navigator().replaceAllNamed(QStringLiteral("/home"));
        FixtureServer::Answer held(200, kUserInfo);
        // Ten minutes, far beyond the waits below, so the request cannot end by being answered.
        held.silenceMs = 600'000;
        m_server->answer(QStringLiteral("/api/get/userinfo"), held);
        QSignalSpy ended(m_context->httpClient(), &HttpClient::requestEnded);
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        auth().refreshUserData();
        // Sign-out must hit a request that has reached the server, not one still waiting to be
        // sent.
        QTRY_COMPARE(m_server->requestCount(), 1);

        auth().confirmLogout();
        QTRY_COMPARE(ended.count(), 1);
        QTRY_VERIFY(!auth().isRefreshing());
        QCOMPARE(navigator().stack(), QStringList { "LoginScreen" });
        QVERIFY(!users().user());
        // Counted after the refresh has ended: an extra "Refresh Error" from the aborted request
        // would make it 2.
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackbars.at(0).at(0).toString(), QStringLiteral("Logged Out"));
    }
};

QTEST_MAIN(TestAuthController)
#include "tst_auth_controller.moc"
