/*
 * Checks the resume store against a local HTTP service: the token it sends, a save whose screen is
 * already gone, and the silence of a signed-out user. Each case builds its own service, context
 * and store, so request counts start at zero. The store is handed neither an address nor a token,
 * so the context must be built before it is used.
 */
#include "app/ApplicationContext.h"
#include "data/remote/HttpClient.h"
#include "player/ServiceResumeStore.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QSignalSpy>
#include <QTest>

// The production resume store: the signed-in user's stored token, and saves that outlive
// the screen that asked for them.
class TestResumeStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::isolate(); }

    void usesTheStoredTokenAndSavesAfterTheScreenCloses()
    {
        FixtureServer service;
        service.answer(QStringLiteral("/api/pro/mobile/get/movie/resume"), R"({"success":true,"message":4})");
        service.answer(QStringLiteral("/api/pro/mobile/save/movie/resume"), R"({"success":true,"message":"ok"})");
        ApplicationContext context(TestEnvironment::settings(service.url(QStringLiteral("/api")).toString()));
        TokenStoreSync::write(*context.tokenStore(), QStringLiteral("stored-token"));

        ServiceResumeStore store; // as QML creates it: no explicit token
        QObject screen;
        std::optional<ResumeStore::Answer> answer;
        bool answered = false;
        store.fetchResumeMinutes(ResumeStore::Kind::Movie, 12, &screen, [&](std::optional<ResumeStore::Answer> a) {
            answer = a;
            answered = true;
        });
        QTRY_VERIFY(answered);
        QVERIFY(answer && answer->success);
        // The service puts the minutes into "message", so {"success":true,"message":4} reads as 4.
        QCOMPARE(answer->minutes, 4);
        QCOMPARE(service.lastRequest().header(QStringLiteral("authorization")), QStringLiteral("Bearer stored-token"));

        // The screen goes away right after asking to save: the save still reaches the service.
        QSignalSpy ended(context.httpClient(), &HttpClient::requestEnded);
        auto closingScreen = std::make_unique<QObject>();
        bool doneAfterClose = false;
        store.saveResumeMinutes(ResumeStore::Kind::Movie, 12, 7, closingScreen.get(), [&] { doneAfterClose = true; });
        // The event loop has not run since the call, so the receiver is gone before any answer can
        // be handled.
        closingScreen.reset();
        QTRY_COMPARE(ended.count(), 1); // answered and handled
        QCOMPARE(service.requestCount(), 2);
        const FixtureServer::Request save = service.lastRequest();
        QCOMPARE(save.path, QStringLiteral("/api/pro/mobile/save/movie/resume"));
        QCOMPARE(save.header(QStringLiteral("authorization")), QStringLiteral("Bearer stored-token"));
        QCOMPARE(save.form().queryItemValue(QStringLiteral("movie_id")), QStringLiteral("12"));
        QVERIFY(!doneAfterClose); // nobody is left to tell
    }

    void signedOutSendsNothing()
    {
        FixtureServer service;
        ApplicationContext context(TestEnvironment::settings(service.url(QStringLiteral("/api")).toString()));
        ServiceResumeStore store;
        QObject screen;
        bool answered = false;
        store.fetchResumeMinutes(ResumeStore::Kind::Movie, 12, &screen, [&](std::optional<ResumeStore::Answer> a) {
            // Signed out, the callback still comes, with no answer instead of an unsuccessful one.
            // A failed QVERIFY leaves only this lambda; answered then stays false and the wait
            // below fails as well.
            QVERIFY(!a);
            answered = true;
        });
        QTRY_VERIFY(answered);
        QCOMPARE(service.requestCount(), 0);
    }
};

QTEST_MAIN(TestResumeStore)
#include "tst_resume_store.moc"
