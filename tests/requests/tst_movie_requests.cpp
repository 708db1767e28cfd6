/*
 * Tests the logic behind movie requests and the mystery box, with HTTP going to a local fixture
 * service. The cases share one API client, one user and the context's token store, and init signs
 * the user in again, stores a token and clears the request log, so a case may sign out or remove
 * the token. The wizard, the request store, the sender and the box are built fresh where they are
 * needed, and their signals or callbacks are watched. Answers have to be registered before the
 * object that asks for them is created or triggered.
 */
#include "account/CurrentUser.h"
#include "account/MysteryBox.h"
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "requests/MovieRequestController.h"
#include "requests/MovieRequestList.h"
#include "requests/MovieRequestStore.h"
#include "requests/RequestWizard.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "util/MovieRequestLabels.h"

#include <QSignalSpy>
#include <QtTest>

// Movie requests and the mystery box without a window: the wizard's checks, the labels of a
// request, the one-pending rule, the sending over real HTTP, and the box's single opening.
class TestMovieRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_service;
    // Supplies the token store; the objects under test send through m_api below.
    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<CurrentUser> m_user;

    TokenStore &tokens() { return *m_context->tokenStore(); }
    // Changes the user alone and leaves the stored token as it is, so a case can take away one
    // without the other.
    void signIn(bool signedIn)
    {
        if (signedIn)
            m_user->setUser(User { 7, QStringLiteral("u"), QStringLiteral("ZM000007"), QStringLiteral("u@x"),
                QStringLiteral("p"), QString() });
        else
            m_user->clear();
    }
    // The store starts loading as soon as it is built, so the list's answer must be registered
    // before this is called.
    std::unique_ptr<MovieRequestStore> notifier()
    {
        return std::make_unique<MovieRequestStore>(*m_api, tokens(), *m_user);
    }

    // What the wizard announced first, as "problem:<text>", "series", "yearNotice" or
    // "conditions"; "" when nothing.
    struct Announcements
    {
        QStringList seen;
        // The lambdas hold this object's address while the connections end with the wizard, so it
        // must not be copied or moved, and the wizard must not announce anything after it is gone.
        explicit Announcements(RequestWizard &w)
        {
            QObject::connect(&w, &RequestWizard::problem, &w, [this](const QString &m) { seen << "problem:" + m; });
            QObject::connect(&w, &RequestWizard::seriesRefused, &w, [this] { seen << "series"; });
            QObject::connect(&w, &RequestWizard::yearNotice, &w, [this] { seen << "yearNotice"; });
            QObject::connect(&w, &RequestWizard::conditionsRequested, &w, [this] { seen << "conditions"; });
        }
    };

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_service = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString()));
        // The client gets the address with /api, while the API service is also given the bare
        // origin.
        m_http = std::make_unique<HttpClient>(m_service->url(QStringLiteral("/api")));
        m_api = std::make_unique<ApiService>(*m_http, m_service->url());
        m_user = std::make_unique<CurrentUser>(nullptr);
    }
    void cleanupTestCase()
    {
        // Taken down in reverse order of creation, because the API service was handed a reference
        // to the client.
        m_user.reset();
        m_api.reset();
        m_http.reset();
        m_context.reset();
        m_service.reset();
    }
    void init()
    {
        // Written again for every case, since one of them removes the token.
        TokenStoreSync::write(tokens(), QStringLiteral("tok"));
        signIn(true);
        m_service->clearRequests();
    }

    // Each row walks the wizard from the first step with the given inputs, pressing Next
    // until something is announced or four presses have passed.
    void wizardChecks_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("announced");
        // The steps count from 0: kind, name, year, language.
        QTest::addColumn<int>("step"); // where the wizard stands afterwards

        // Two clocks for the same wizard, so that the year limit is seen to follow the injected
        // date and not the real one.
        const QDate in2026(2026, 6, 1);
        const QDate in2030(2030, 1, 1);
        const QString nameMissing = "problem:" + RequestWizard::kNameMissing;
        const QString yearMissing = "problem:" + RequestWizard::kYearMissing;
        QTest::newRow("no kind") << in2026 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "problem:" + RequestWizard::kChooseKind << 0;
        // Refused on the first press although all the other fields are filled, so the kind is
        // judged before them.
        QTest::newRow("series refused") << in2026 << "Series"
                                        << "Dune"
                                        << "2021"
                                        << "English"
                                        << "series" << 0;
        QTest::newRow("empty name") << in2026 << "Movie"
                                    << ""
                                    << ""
                                    << "" << nameMissing << 1;
        QTest::newRow("name of spaces") << in2026 << "Movie"
                                        << "   "
                                        << ""
                                        << "" << nameMissing << 1;
        QTest::newRow("empty year") << in2026 << "Movie"
                                    << "Dune"
                                    << ""
                                    << "" << yearMissing << 2;
        QTest::newRow("year of spaces") << in2026 << "Movie"
                                        << "Dune"
                                        << "  "
                                        << "" << yearMissing << 2;
        // 2025 lies before the clock's 2026, so the year passes and the next complaint is about
        // the language.
        QTest::newRow("last year goes on") << in2026 << "Movie"
                                           << "Dune"
                                           << "2025"
                                           << ""
                                           << "problem:" + RequestWizard::kLanguageMissing << 3;
        // A year equal to the clock's already asks, and the wizard stays on the year step until
        // the user decides.
        QTest::newRow("this year asks") << in2026 << "Movie"
                                        << "Dune"
                                        << "2026"
                                        << ""
                                        << "yearNotice" << 2;
        // The blanks around the number do not hide it: " 2031 " is read as 2031, which is later
        // than 2026.
        QTest::newRow("a later year asks") << in2026 << "Movie"
                                           << "Dune"
                                           << " 2031 "
                                           << ""
                                           << "yearNotice" << 2;
        // With the clock in 2030 the year 2029 is past and goes through; measured against 2026 it
        // would have raised the notice.
        QTest::newRow("the clock decides") << in2030 << "Movie"
                                           << "Dune"
                                           << "2029"
                                           << "x"
                                           << "conditions" << 3;
        QTest::newRow("the clock's year asks") << in2030 << "Movie"
                                               << "Dune"
                                               << "2030"
                                               << "x"
                                               << "yearNotice" << 2;
        // Text that is no number cannot be compared with the clock and is let through without a
        // notice.
        QTest::newRow("not a number goes on") << in2026 << "Movie"
                                              << "Dune"
                                              << "abcd"
                                              << "x"
                                              << "conditions" << 3;
        QTest::newRow("language of spaces") << in2026 << "Movie"
                                            << "Dune"
                                            << "2008"
                                            << "  "
                                            << "problem:" + RequestWizard::kLanguageMissing << 3;
        // The longest walk: three presses move from step 0 to step 3, and the fourth announces the
        // conditions without leaving that step.
        QTest::newRow("all given") << in2026 << "Movie"
                                   << "Dune"
                                   << "2008"
                                   << "English"
                                   << "conditions" << 3;
    }
    void wizardChecks()
    {
        QFETCH(QDate, today);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, year);
        QFETCH(QString, language);
        QFETCH(QString, announced);
        QFETCH(int, step);

        // No sender is needed, because the walk ends at the latest when the conditions are
        // announced. The clock holds its own copy of the date.
        RequestWizard wizard(*m_user, nullptr, [today] { return today; });
        Announcements a(wizard);
        wizard.selectKind(kind);
        // The texts are set by property name, the way QML reaches them.
        wizard.setProperty("name", name);
        wizard.setProperty("year", year);
        wizard.setProperty("language", language);
        // Stops at the first announcement. Four presses are enough for a complete walk, and the
        // limit ends the loop if the wizard stays silent.
        for (int press = 0; press < 4 && a.seen.isEmpty(); ++press)
            wizard.next();
        // value(0) gives an empty text for an empty list, so a silent wizard fails the comparison
        // instead of asserting.
        QCOMPARE(a.seen.value(0), announced);
        // One press must not announce two things at once.
        QCOMPARE(a.seen.size(), 1);
        QCOMPARE(wizard.currentStep(), step);
    }

    void wizardYearNoticeBackAndSignIn()
    {
        RequestWizard wizard(*m_user, nullptr, [] { return QDate(2026, 1, 1); });
        Announcements a(wizard);
        QVERIFY(!wizard.back()); // the first step: the screen leaves
        wizard.selectKind(QStringLiteral("Movie"));
        wizard.setProperty("name", QStringLiteral("Dune"));
        wizard.setProperty("year", QStringLiteral("2027"));
        // The presses pass the kind, then the name, and the third stops at the year, because 2027
        // is later than 2026.
        for (int press = 0; press < 3; ++press)
            wizard.next();
        QCOMPARE(a.seen, QStringList { "yearNotice" });
        // Moves on to the language without asking about the year again.
        wizard.continueAfterYearNotice();
        QCOMPARE(wizard.currentStep(), 3);
        // Called on step 3 it changes nothing, so a repeated confirmation cannot skip a step.
        wizard.continueAfterYearNotice(); // only from the year step
        QCOMPARE(wizard.currentStep(), 3);
        QVERIFY(wizard.back());
        QCOMPARE(wizard.currentStep(), 2);

        // The user signs out in the middle of the wizard, which shows that agree looks at the
        // current user and not at the one present when the wizard was built.
        signIn(false);
        wizard.agree();
        QCOMPARE(a.seen.last(), "problem:" + RequestWizard::kSignInFirst);
        QCOMPARE(m_service->requestCount(), 0);
    }

    void requestLabels_data()
    {
        // An invalid QVariant marks the missing status, which keeps it apart from an empty text.
        QTest::addColumn<QVariant>("status"); // null: absent
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("pending") << QVariant("pending") << "pending"
                                 << "Pending";
        QTest::newRow("PENDING") << QVariant("PENDING") << "pending"
                                 << "Pending";
        QTest::newRow("Done") << QVariant("Done") << "done"
                              << "Done";
        QTest::newRow("REJECT") << QVariant("REJECT") << "reject"
                                << "Reject";
        // An unknown status is not hidden: it gets the key "other" and its own text with the first
        // letter raised.
        QTest::newRow("other") << QVariant("processing") << "other"
                               << "Processing";
        // The status is compared without trimming, so the leading blank makes it "other". The
        // blank is also the first character, so raising it changes nothing in the text.
        QTest::newRow("pending with blanks is other") << QVariant(" pending") << "other"
                                                      << " pending";
        QTest::newRow("absent") << QVariant() << "none"
                                << "";
    }
    void requestLabels()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, key);
        QFETCH(QString, text);
        using namespace MovieRequestLabels;
        // Turns the invalid variant into an absent value, the form in which the label functions
        // take it.
        const std::optional<QString> s = status.isValid() ? std::optional(status.toString()) : std::nullopt;
        QCOMPARE(statusKey(statusOf(s)), key);
        // The shortcut must agree with the key in every row, whatever the letter case of the
        // status.
        QCOMPARE(isPending(s), key == QLatin1String("pending"));
        QCOMPARE(statusText(s.value_or(QString())), text);
    }

    void createdDates()
    {
        using MovieRequestLabels::createdText;
        // The part before the "T" is turned around: 2025-03-05 becomes 05-03-2025, and the time is
        // dropped.
        QCOMPARE(createdText(QStringLiteral("2025-03-05T10:20:30.000000Z")), QStringLiteral("05-03-2025"));
        // One second before midnight UTC still gives the 31st, so the date is not converted to
        // local time.
        QCOMPARE(createdText(QStringLiteral("2025-12-31T23:59:59Z")), QStringLiteral("31-12-2025"));
        // The part before the "T" is no date here, so it is returned as it stands.
        QCOMPARE(createdText(QStringLiteral("yesterdayTnoon")), QStringLiteral("yesterday"));
        // Without a capital "T" there is nothing to cut, and the whole text comes back.
        QCOMPARE(createdText(QStringLiteral("last week")), QStringLiteral("last week"));
        QCOMPARE(createdText(std::nullopt), QString());

        // Only the id and the status are filled, so the row has to supply its own texts for the
        // name, the year and the reason.
        const QVariantMap row
            = MovieRequestList::rowOf(MovieRequest { 3, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("reject"), {} });
        QCOMPARE(row.value("name").toString(), QStringLiteral("Unknown"));
        QCOMPARE(row.value("year").toString(), QStringLiteral("-"));
        QCOMPARE(row.value("reason").toString(), MovieRequestList::kNoReason);
        QVERIFY(row.value("opensDetail").toBool());
    }

    // The one-pending rule holds only once the list is known.
    void onePendingRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // True in every row: while the list is still loading, nothing forbids a new request.
        QTest::addColumn<bool>("allowedWhileLoading");
        QTest::addColumn<bool>("allowedAfter");
        QTest::addColumn<bool>("available");

        QTest::newRow("a pending request, any case")
            << 200 << QByteArray(R"([{"id":1,"status":"done"},{"id":2,"status":"PENDING"}])") << true << false << true;
        QTest::newRow("none pending") << 200 << QByteArray(R"([{"id":1,"status":"done"},{"id":2}])") << true << true
                                      << true;
        QTest::newRow("empty") << 200 << QByteArray("[]") << true << true << true;
        // After a failed load nothing is known about pending requests, so a new one stays allowed
        // while the list counts as unavailable.
        QTest::newRow("failed load") << 500 << QByteArray(R"({"message":"down"})") << true << true << false;
        // The entry has no id, which makes the whole list unreadable; its "pending" therefore does
        // not block a new request.
        QTest::newRow("unreadable list") << 200 << QByteArray(R"([{"status":"pending"}])") << true << true << false;
    }
    void onePendingRule()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, allowedWhileLoading);
        QFETCH(bool, allowedAfter);
        QFETCH(bool, available);

        FixtureServer::Answer answer(status, body);
        // The delay keeps the list in its loading state long enough to check it before the answer
        // arrives.
        answer.silenceMs = 200;
        m_service->answer(QStringLiteral("/api/get/movie-request"), answer);
        auto list = notifier();
        QVERIFY(list->isLoading());
        QCOMPARE(list->newRequestAllowed(), allowedWhileLoading);
        QTRY_VERIFY(!list->isLoading());
        QCOMPARE(list->isAvailable(), available);
        QCOMPARE(list->newRequestAllowed(), allowedAfter);
        QCOMPARE(m_service->lastRequest().header("authorization"), QStringLiteral("Bearer tok"));
    }

    void listNewestFirstAndNothingSentSignedOut()
    {
        // The ids arrive as 2, 9, 5 and must come out as 9, 5, 2, so the order is made by the
        // store and not by the service.
        m_service->answer(QStringLiteral("/api/get/movie-request"),
            FixtureServer::Answer(200, R"([{"id":2},{"id":9,"status":"done"},{"id":5}])"));
        auto list = notifier();
        QTRY_VERIFY(list->isAvailable());
        QList<qint64> ids;
        for (const MovieRequest &r : list->requests())
            ids << r.id;
        QCOMPARE(ids, (QList<qint64> { 9, 5, 2 }));

        m_service->clearRequests();
        signIn(false);
        // Signed out, the fetch empties the list at once and leaves it available: an empty list is
        // the known state, not a failure.
        list->fetchRequests();
        QVERIFY(list->isAvailable());
        QVERIFY(list->requests().isEmpty());
        // Leaves time for a wrongly sent request to reach the service before the count is taken.
        QTest::qWait(50);
        QCOMPARE(m_service->requestCount(), 0);
    }

    // Sending from the wizard: the texts go out trimmed, and every outcome becomes a message.
    void sending_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");

        QTest::newRow("accepted") << 200 << QByteArray(R"({"success":true,"message":"ok"})") << true << "ok";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"wait"})") << false << "wait";
        QTest::newRow("error with message")
            << 422 << QByteArray(R"({"message":"one at a time"})") << false << "one at a time";
        // The body offers no message to show, so the text is built from the HTTP status.
        QTest::newRow("error without message")
            << 500 << QByteArray("oops") << false << "Something went wrong: HTTP status 500";
        // "yes" is a string and no boolean, so the answer cannot be read. The expected message is
        // just the beginning, as the rest is the reader's own wording.
        QTest::newRow("unreadable answer")
            << 200 << QByteArray(R"({"success":"yes"})") << false << "Something went wrong: ";
    }
    void sending()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);

        m_service->answer(QStringLiteral("/api/save/movie-request"), FixtureServer::Answer(status, body));
        int acceptedCalls = 0;
        // The callback counts accepted requests; it must run once on success and not at all on a
        // refusal or an error.
        MovieRequestController sender(*m_api, tokens(), *m_user, [&] { ++acceptedCalls; });
        RequestWizard wizard(*m_user, &sender, [] { return QDate(2026, 1, 1); });
        wizard.setProperty("name", QStringLiteral("  Iron Man "));
        wizard.setProperty("year", QStringLiteral(" 2008"));
        wizard.setProperty("language", QStringLiteral("English  "));
        QSignalSpy finished(&wizard, &RequestWizard::finished);
        // The steps are skipped: agree works from the properties, wherever the wizard stands.
        wizard.agree();
        // The sending state is set before agree returns, and that is what blocks the second call
        // below.
        QVERIFY(wizard.sending());
        wizard.agree(); // a second agreement while sending sends nothing
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!wizard.sending());
        QCOMPARE(finished.at(0).at(0).toBool(), success);
        // Compared by its beginning because of the unreadable row; the full text is printed when
        // the check fails.
        QVERIFY2(finished.at(0).at(1).toString().startsWith(message), qPrintable(finished.at(0).at(1).toString()));
        QCOMPARE(acceptedCalls, success ? 1 : 0);
        // Two agreements, one request.
        QCOMPARE(m_service->requestCount(), 1);
        const QUrlQuery form = m_service->lastRequest().form();
        // Blanks at the ends are gone while the one inside the name stays.
        QCOMPARE(form.queryItemValue("movie_name"), QStringLiteral("Iron Man"));
        QCOMPARE(form.queryItemValue("year"), QStringLiteral("2008"));
        QCOMPARE(form.queryItemValue("language"), QStringLiteral("English"));
    }

    void sendingWithoutUserOrToken()
    {
        MovieRequestController sender(*m_api, tokens(), *m_user, {});
        QList<SimpleResponse> answers;
        signIn(false);
        // The token is still stored here, so "Unauthorized" comes from the missing user alone.
        sender.saveRequest("a", "b", "c", [&](const SimpleResponse &r) { answers << r; });
        signIn(true);
        TokenStoreSync::remove(tokens());
        // Now the user is back and only the token is missing. The first answer must not be
        // affected by the sign-in in between, so the user is judged at the time of the call.
        sender.saveRequest("a", "b", "c", [&](const SimpleResponse &r) { answers << r; });
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0).message, QStringLiteral("Unauthorized"));
        QCOMPARE(answers.at(1).message, QStringLiteral("Token not found"));
        QCOMPARE(m_service->requestCount(), 0);
    }

    // A second click on the box while it opens sends nothing; the prize goes first in the history.
    void boxOpensOncePerClick()
    {
        const QByteArray prize
            = R"({"id":8,"name":"Badge","image":"http:\/\/127.0.0.1\/p.png","won_at":"2026-01-02T03:04:05Z"})";
        m_service->answer(QStringLiteral("/api/get/history/mystery-box"),
            FixtureServer::Answer(
                200, R"({"success":true,"remaining":2,"data":[{"id":3,"name":"Old","image":"i","won_at":"x"}]})"));
        // The prize is already JSON text and is put in between the two parts of the answer, the
        // last of which closes the object.
        FixtureServer::Answer opened(200, R"({"success":true,"message":"m","remaining":1,"prize":)" + prize + "}");
        // Holds the answer back for 200 ms, so the repeated clicks fall into the time when the box
        // is opening.
        opened.silenceMs = 200;
        m_service->answer(QStringLiteral("/api/get/mystery-box"), opened);

        MysteryBox box(*m_api, tokens());
        // The box asks for its history on its own when it is built; the count of 2 comes from that
        // answer.
        QTRY_VERIFY(box.historyLoaded());
        QCOMPARE(box.remaining(), 2);
        QSignalSpy won(&box, &MysteryBox::won);
        box.open();
        // The flag is set within the first call, so the two calls that follow already find the box
        // busy.
        QVERIFY(box.opening());
        box.open();
        box.open();
        QTRY_COMPARE(won.size(), 1);
        QVERIFY(!box.opening());
        // The answer to the opening replaces the count from the history: 2 becomes 1.
        QCOMPARE(box.remaining(), 1);
        int opens = 0;
        // Counted by path, because the log also holds the history request.
        for (const FixtureServer::Request &r : m_service->requests())
            opens += r.path == QLatin1String("/api/get/mystery-box");
        QCOMPARE(opens, 1);
        // One old entry plus the new prize, added without loading the history again.
        QCOMPARE(box.history().size(), 2);
        QCOMPARE(box.history().first().toMap().value("name").toString(), QStringLiteral("Badge"));
        // "\/" is JSON's escaped form of a slash, so the address must arrive without backslashes.
        QCOMPARE(box.prize().value("image").toString(), QStringLiteral("http://127.0.0.1/p.png"));
    }

    // A refusal keeps the history and says why; an unreadable answer is a failure, not a prize.
    void boxRefusalAndBadAnswer()
    {
        m_service->answer(QStringLiteral("/api/get/history/mystery-box"),
            FixtureServer::Answer(200, R"({"success":true,"remaining":0,"data":[]})"));
        MysteryBox box(*m_api, tokens());
        QTRY_VERIFY(box.historyLoaded());
        QSignalSpy refused(&box, &MysteryBox::refused);
        QSignalSpy failed(&box, &MysteryBox::failed);
        QSignalSpy won(&box, &MysteryBox::won);

        // The history reports nothing remaining, yet open still asks: the refusal and its reason
        // are the service's to give.
        m_service->answer(QStringLiteral("/api/get/mystery-box"),
            FixtureServer::Answer(
                200, R"({"success":false,"message":"Come back tomorrow","remaining":0,"prize":null})"));
        box.open();
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("Come back tomorrow"));
        QCOMPARE(box.refusal(), QStringLiteral("Come back tomorrow"));

        // Claims success but names no prize, which has to end as a failure and not as an empty
        // win.
        m_service->answer(QStringLiteral("/api/get/mystery-box"),
            FixtureServer::Answer(200, R"({"success":true,"message":"m","remaining":1})"));
        box.open();
        QTRY_COMPARE(failed.size(), 1);
        // The user gets the general friendly text instead of the details of the unreadable answer.
        QCOMPARE(failed.at(0).at(0).toString(), kFriendlyApiErrorFallback);
        // The flag must fall after a failure too, or the box could not be opened again.
        QVERIFY(!box.opening());
        // Covers both openings, the refused one and the unreadable one.
        QCOMPARE(won.size(), 0);
        QVERIFY(box.history().isEmpty());
    }
};

QTEST_MAIN(TestMovieRequests)
#include "tst_movie_requests.moc"
