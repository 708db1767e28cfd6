/*
 * Sends token-bound requests to a local fixture server and checks both ends: what the caller hears
 * and what the server received. TokenRunner reads the token from the TokenStore and then either
 * calls the operation with the authorization value or reports an ApiError; SignedInApi offers
 * ready-made operations that follow the same rule. init() builds a new server, client, API and
 * store for each test function, so request counts start at zero. Answers arrive through the event
 * loop, which is why the tests wait with the QTRY macros.
 */
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "platform/Preferences.h"
#include "platform/SignedInApi.h"
#include "platform/TokenRunner.h"
#include "platform/TokenStore.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QtTest>

// The one way an authenticated operation gets its token, and the signed-in operations built on
// it, over real HTTP.
class TestTokenRunner : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // The order follows the dependencies: m_api uses m_client, and m_tokens uses m_preferences.
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<TokenStore> m_tokens;

    // What one call to devices() led to. Both fields start unset, so "nothing yet" differs from
    // either outcome.
    struct Run
    {
        bool answered = false;
        std::optional<ApiError> noToken;
    };

    // getDevices through the runner; the answer or the missing token lands in `run`.
    RequestHandle devices(QObject *context, Run &run)
    {
        // The runner is a temporary and gone once this returns, while the callbacks come later.
        // They hold run by reference, so it has to outlive the request.
        return TokenRunner(*m_tokens).run(
            context,
            [this, context, &run](const QString &authorization) {
                // The request's own handle goes back to the runner, so that the one handle from
                // run() can end it. The callback ignores the result: answered means that an answer
                // came, good or bad.
                return m_api->getDevices(
                    authorization, context, [&run](ApiResult<DeviceListResponse>) { run.answered = true; });
            },
            [&run](const ApiError &error) { run.noToken = error; });
    }

private slots:
    void initTestCase() { TestEnvironment::isolate(); }
    void init()
    {
        m_server = std::make_unique<FixtureServer>();
        m_server->answer(QStringLiteral("/api/pro/getDevices"), R"({"bind":null,"devices":[]})");
        // The client's base ends in /api, which is why the paths in these tests begin with it.
        m_client = std::make_unique<HttpClient>(m_server->url(QStringLiteral("/api")));
        m_api = std::make_unique<ApiService>(*m_client, m_server->url());
        m_preferences = std::make_unique<Preferences>();
        m_tokens = std::make_unique<TokenStore>(nullptr, *m_preferences);
    }
    void cleanup()
    {
        // Users go before what they use. The preferences stay until init() replaces them, and by
        // then the store that refers to them is gone.
        m_tokens.reset();
        m_api.reset();
        m_client.reset();
        m_server.reset();
    }

    void sendsTheBearerValue()
    {
        TokenStoreSync::write(*m_tokens, QStringLiteral("tok-1"));
        QObject context;
        Run run;
        const RequestHandle request = devices(&context, run);
        QTRY_VERIFY(run.answered);
        // The store held just "tok-1"; the "Bearer " prefix is added on the way.
        QCOMPARE(m_server->lastRequest().header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
    }

    // No token, or signed out meanwhile: the caller hears the written text and nothing is sent.
    void withoutATokenNothingIsSent()
    {
        // The first pass relies on the store from init() starting without a token.
        for (const bool signedOutAfterUse : { false, true }) {
            if (signedOutAfterUse) {
                TokenStoreSync::write(*m_tokens, QStringLiteral("tok-2"));
                // Reading the token back proves it was there, so this pass tests its removal and
                // not a store that never held one.
                QCOMPARE(TokenStoreSync::read(*m_tokens), QStringLiteral("tok-2"));
                TokenStoreSync::remove(*m_tokens);
            }
            QObject context;
            Run run;
            const RequestHandle request = devices(&context, run);
            QTRY_VERIFY(run.noToken.has_value());
            QCOMPARE(run.noToken->kind, ApiError::Kind::Caller);
            QCOMPARE(friendlyApiError(*run.noToken), QStringLiteral("Authentication Token not found."));
            QVERIFY(!run.answered);
            QCOMPARE(m_server->requestCount(), 0);
        }
    }

    // The handle covers the token read too: cancelled before the token arrives, nothing is
    // sent; released, the request still runs to its end.
    void handleCoversTheTokenRead()
    {
        TokenStoreSync::write(*m_tokens, QStringLiteral("tok-3"));
        QSignalSpy ended(m_client.get(), &HttpClient::requestEnded);
        QObject context;
        Run cancelled, released;
        // Cancelled in the same statement, with no turn of the event loop in between.
        devices(&context, cancelled).cancel();
        devices(&context, released).release();
        QTRY_VERIFY(released.answered);
        // One request ended and one received, both belonging to the released run. Had the
        // cancelled run started a request, the client would have ended two.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(m_server->requestCount(), 1);
        // Cancelling is silent: the caller hears neither an answer nor a missing token.
        QVERIFY(!cancelled.answered && !cancelled.noToken);
    }

    // Cancelled while its operation runs (the owner let go in response to it): the request the
    // operation returns is ended too, not left running without an owner.
    void cancelledDuringTheOperationEndsItsRequest()
    {
        TokenStoreSync::write(*m_tokens, QStringLiteral("tok-4"));
        QSignalSpy ended(m_client.get(), &HttpClient::requestEnded);
        QObject context;
        bool answered = false;
        // Declared empty first so that the operation can refer to it.
        RequestHandle owner;
        owner = TokenRunner(*m_tokens).run(&context,
            [&](const QString &authorization) {
                // This works because the operation runs after run() has returned and its handle is
                // in owner. Called from inside run(), it would find owner still empty and cancel
                // nothing.
                owner.cancel();
                return m_api->getDevices(
                    authorization, &context, [&](ApiResult<DeviceListResponse>) { answered = true; });
            },
            {});
        QTRY_COMPARE(ended.count(), 1);
        // A late answer gets time to show up before the check that none came.
        QTest::qWait(50);
        QVERIFY(!answered);
    }

    // The signed-in operations send the stored token and their own arguments in their places;
    // signed out they send nothing and fail with the error callers recognise; the assistant's
    // question goes for guests too, with "Bearer " alone.
    void signedInOperationsCarryTheTokenAndTheirArguments()
    {
        using Form = QList<std::pair<QString, QString>>;
        struct Case
        {
            const char *name;
            QString path;
            // The callback hears true when the call reached the service and false when it was
            // refused for being signed out.
            std::function<RequestHandle(const SignedInApi &, QObject *, std::function<void(bool)>)> send;
            Form fields;
            bool guestAllowed;
        };
        // Turns an operation's typed result into that one bool; the inner lambda is generic
        // because the result types differ. Any error except the signed-out one counts as reaching
        // the service, so a "{}" body that an operation cannot use still gives true.
        const auto answered = [](std::function<void(bool)> done) {
            return [done](auto result) { done(result ? true : SignedInApi::isSignedOut(result.error()) == false); };
        };
        const QList<Case> cases {
            { "device", QStringLiteral("/api/pro/v2/saveDevice"),
                [&](const SignedInApi &api, QObject *context, std::function<void(bool)> done) {
                    // Each argument has a different value, so two swapped ones show up as wrong
                    // form fields.
                    return api.saveDevice(QStringLiteral("aid"), QStringLiteral("desktop"), QStringLiteral("box"),
                        QStringLiteral("model-7"), QStringLiteral("u-9"), context, answered(done));
                },
                { { "androidid", "aid" }, { "type", "desktop" }, { "name", "box" }, { "model", "model-7" },
                    { "userid", "u-9" } },
                false },
            { "episode link", QStringLiteral("/api/get/episode/link"),
                [&](const SignedInApi &api, QObject *context, std::function<void(bool)> done) {
                    return api.getEpisodeLink(11, 22, context, answered(done));
                },
                { { "serie_id", "11" }, { "episode_id", "22" } }, false },
            { "episode resume", QStringLiteral("/api/pro/mobile/save/episode/resume"),
                [&](const SignedInApi &api, QObject *context, std::function<void(bool)> done) {
                    return api.saveResumeEpisode(33, 4, context, answered(done));
                },
                { { "episode_id", "33" }, { "position", "4" } }, false },
            { "assistant", QStringLiteral("/api/gemini/v2/recommendations"),
                [&](const SignedInApi &api, QObject *context, std::function<void(bool)> done) {
                    // The field list below is empty, so for this operation only the path and the
                    // header are compared.
                    return api.getRecommendations(
                        QStringLiteral("space"), QStringLiteral("movies"), context, answered(done));
                },
                {}, true },
        };
        for (const bool signedIn : { true, false }) {
            if (signedIn)
                TokenStoreSync::write(*m_tokens, QStringLiteral("tok-5"));
            else
                TokenStoreSync::remove(*m_tokens);
            for (const Case &c : cases) {
                m_server->answer(c.path, "{}");
                // The server is shared by both passes, so the count is compared with its value
                // just before the call. Signed in, the four cases take it from 0 to 4; signed out,
                // "device" has to leave it at 4 and "assistant" makes it 5.
                const int before = m_server->requestCount();
                QObject context;
                std::optional<bool> sent;
                const RequestHandle request = c.send(SignedInApi(*m_api, *m_tokens), &context,
                    [&sent](bool reachedTheService) { sent = reachedTheService; });
                QTRY_VERIFY2(sent.has_value(), c.name);
                const bool expectSent = signedIn || c.guestAllowed;
                QCOMPARE(*sent, expectSent);
                QCOMPARE(m_server->requestCount(), before + (expectSent ? 1 : 0));
                if (!expectSent)
                    continue;
                const FixtureServer::Request r = m_server->lastRequest();
                QCOMPARE(r.path, c.path);
                // Whitespace at the end of a header value is not part of it in HTTP, so a guest's
                // "Bearer " arrives as "Bearer".
                QCOMPARE(r.header(QStringLiteral("Authorization")),
                    signedIn ? QStringLiteral("Bearer tok-5") : QStringLiteral("Bearer"));
                const QUrlQuery form(QString::fromUtf8(r.body));
                // A missing key reads as an empty string, and since no expected value is empty, a
                // field that was not sent fails here too.
                for (const auto &[key, value] : c.fields)
                    QCOMPARE(form.queryItemValue(key), value);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTokenRunner)
#include "tst_token_runner.moc"
