/*
 * Runs the movie database client and the service client against one local HTTP server and checks
 * both the requests they send and the results their callbacks deliver. initTestCase builds the
 * server and the context once, and the later slots share them, so canned answers stay in place and
 * a signed-in user remains until clear() is called. operations runs once per row of
 * operations_data and covers the successful calls, while failuresReachTheCaller covers two kinds
 * of failure. The last two slots sign a user in and out and watch the effect through signals,
 * properties and a QML binding.
 */
#include "account/CurrentUser.h"
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/TMDbApiService.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <functional>
#include <memory>

// Pulls the statically linked plugin into the binary by reference. Without it the linker may drop
// the plugin, and the `import Zentri` in currentUserIsAQmlSingleton would have nothing to resolve
// to.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

using Pairs = QList<std::pair<QString, QString>>;
using Invoke = std::function<RequestHandle(TMDbApiService &, QObject *, bool *ok)>;
// Test data columns travel as QVariant, so both aliases must be known meta types before addColumn
// and QFETCH can use them.
Q_DECLARE_METATYPE(Invoke)
Q_DECLARE_METATYPE(Pairs)

namespace {

// Makes a callback for whichever response type is asked for and keeps only the success flag, not
// the payload. The pointer is captured raw, so the bool must outlive delivery. A failed result
// writes false, the value the flag starts with, so a caller waiting for true runs into its
// timeout.
template <typename T> ApiCallback<T> into(bool *ok)
{
    return [ok](ApiResult<T> r) { *ok = r.ok(); };
}

} // namespace

// The service clients and the user holder as the application context wires them. The movie
// database client has its own base URL and key and none of the service client's headers.
class TestAppServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Destroys the context while the server it talks to still exists; m_server goes later, with
    // the test object.
    void cleanupTestCase() { m_context.reset(); }
    void operations_data();
    void operations();
    void failuresReachTheCaller();
    void serviceClientIsWiredToTheUser();
    void currentUserIsAQmlSingleton();

private:
    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<ApplicationContext> m_context;
};

void TestAppServices::initTestCase()
{
    TestEnvironment::isolate();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    m_server = std::make_unique<FixtureServer>();
    // Both clients talk to the same server but are told apart by path: the service client works
    // below /api, as in /api/get/movies/oscar, while the movie database client starts at the root,
    // as in /3/person/popular.
    DeploymentSettings settings = TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString());
    settings.tmdbApiOrigin = m_server->url();
    settings.tmdbImageOrigin = QUrl(QStringLiteral("https://images.example"));
    // operations expects this exact text as api_key, so the two literals must change together.
    settings.tmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    m_context = std::make_unique<ApplicationContext>(settings);
}

void TestAppServices::operations_data()
{
    // Each row holds a call, the path it must reach, the parameters it must add and the body to
    // answer with. The query column leaves out api_key, because operations puts it in front of
    // each row's list.
    QTest::addColumn<Invoke>("invoke");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Pairs>("query");
    QTest::addColumn<QByteArray>("answer");

    // These bodies need only be readable as their response type. people says page 1 although its
    // first row asks for page 2, which does no harm because the content isn't compared.
    const QByteArray people
        = R"({"results":[{"id":1,"name":"Tom","profile_path":"/t.jpg","known_for":[]}],"page":1,"total_pages":5})";
    const QByteArray credits = R"({"id":9,"cast":[{"id":1,"name":"Tom","character":"Forrest"}],"crew":[]})";
    QTest::newRow("getPopularActors") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.getPopularActors(2, c, into<TMDbPersonSearchResponse>(ok));
    }) << "/3/person/popular" << Pairs { { "page", "2" } }
                                      << people;
    // The ampersand is the point of this row: sent unescaped it would end the value at "Tom Hanks"
    // and start a second parameter named "co".
    QTest::newRow("searchPerson") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.searchPerson("Tom Hanks&co", c, into<TMDbPersonSearchResponse>(ok));
    }) << "/3/search/person" << Pairs { { "query", "Tom Hanks&co" } }
                                  << people;
    QTest::newRow("searchMovie") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.searchMovie("Dune", 2021, c, into<TMDbMovieSearchResponse>(ok));
    }) << "/3/search/movie" << Pairs { { "query", "Dune" }, { "year", "2021" } }
                                 << QByteArray(R"({"results":[{"id":5,"title":"Dune","release_date":"2021-09-15"}]})");
    QTest::newRow("searchTvSeries with year") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.searchTvSeries("Dark", 2017, c, into<TMDbTvSearchResponse>(ok));
    }) << "/3/search/tv" << Pairs { { "query", "Dark" }, { "first_air_date_year", "2017" } }
                                              << QByteArray(R"({"results":[{"id":6,"name":"Dark"}]})");
    // Without a year the parameter must be missing altogether, not sent empty. The empty result
    // list still counts as a successful answer.
    QTest::newRow("searchTvSeries without year") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.searchTvSeries("Dark", std::nullopt, c, into<TMDbTvSearchResponse>(ok));
    }) << "/3/search/tv" << Pairs { { "query", "Dark" } }
                                                 << QByteArray(R"({"results":[]})");
    // Here the id belongs in the path, so 550 gives /3/movie/550/credits and the query holds
    // nothing but the key.
    QTest::newRow("getMovieCredits") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.getMovieCredits(550, c, into<TMDbCreditsResponse>(ok));
    }) << "/3/movie/550/credits" << Pairs {}
                                     << credits;
    QTest::newRow("getTvSeriesCredits") << Invoke([](TMDbApiService &t, QObject *c, bool *ok) {
        return t.getTvSeriesCredits(66, c, into<TMDbCreditsResponse>(ok));
    }) << "/3/tv/66/credits" << Pairs {} << credits;
}

void TestAppServices::operations()
{
    QFETCH(Invoke, invoke);
    QFETCH(QString, path);
    QFETCH(Pairs, query);
    QFETCH(QByteArray, answer);
    m_server->answer(path, answer);
    // Forgets the requests of earlier rows, so that a count of 1 below means this row's call and
    // no other.
    m_server->clearRequests();

    // Signed in or not makes no difference to this client.
    User user;
    user.email = QStringLiteral("me@example.com");
    m_context->currentUser()->setUser(user);

    QObject context;
    bool ok = false;
    const RequestHandle request = invoke(*m_context->tmdbApiService(), &context, &ok);
    // Waits in two stages, first for the request to arrive and then for the callback, so a timeout
    // shows which half of the exchange failed.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(), 1, 20000);
    QTRY_VERIFY(ok);

    const FixtureServer::Request r = m_server->lastRequest();
    QCOMPARE(r.method, QStringLiteral("GET"));
    QCOMPARE(r.path, path);
    // The lists are compared in order, so the key must come first. For searchMovie the full
    // expectation is api_key, query, year. Full decoding turns an escaped %26 back into the
    // ampersand the row was written with.
    Pairs expected { { "api_key", "0123456789abcdef0123456789abcdef" } };
    expected.append(query);
    Pairs sent;
    for (const auto &[k, v] : r.query.queryItems(QUrl::FullyDecoded))
        sent.append({ k, v });
    QCOMPARE(sent, expected);
    QVERIFY(!r.hasHeader(QStringLiteral("Authorization")));
    QVERIFY(!r.header(QStringLiteral("User-Agent")).startsWith(QLatin1String("Zentri Movie")));
    // Signs out again because later slots start from no user; currentUserIsAQmlSingleton expects
    // signedIn to be false at first.
    m_context->currentUser()->clear();
}

void TestAppServices::failuresReachTheCaller()
{
    // Two failures of different kinds: the first body is valid JSON but comes with status 401, the
    // second has a person without the required name. They must arrive as BadResponse with the
    // status kept, and as Parse.
    m_server->answer(QStringLiteral("/3/person/popular"), R"({"status_message":"Invalid API key"})", 401);
    m_server->answer(QStringLiteral("/3/search/person"), R"({"results":[{"id":1}],"page":1,"total_pages":1})");
    QObject context;
    // An empty optional means the callback hasn't run yet, which a plain success flag couldn't
    // tell from a failure.
    std::optional<ApiResult<TMDbPersonSearchResponse>> unauthorized, unreadable;
    const RequestHandle first
        = m_context->tmdbApiService()->getPopularActors(1, &context, [&](auto r) { unauthorized = r; });
    const RequestHandle second
        = m_context->tmdbApiService()->searchPerson(QStringLiteral("x"), &context, [&](auto r) { unreadable = r; });
    // Both requests are under way together, so the wait makes no assumption about which finishes
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(unauthorized && unreadable, 20000);
    QCOMPARE(unauthorized->error().kind, ApiError::Kind::BadResponse);
    QCOMPARE(unauthorized->error().statusCode, 401);
    QCOMPARE(unreadable->error().kind, ApiError::Kind::Parse);

    // The image base is the configured image origin with a fixed path and size appended, without a
    // trailing slash.
    QCOMPARE(m_context->tmdbApiService()->imageBase(), QStringLiteral("https://images.example/t/p/w200"));
}

void TestAppServices::serviceClientIsWiredToTheUser()
{
    m_server->answer(QStringLiteral("/api/get/movies/oscar"), "[]");
    m_server->clearRequests();
    // The spy must exist before the first setUser. Setting an equal user again stays silent, so
    // two calls give one signal, and clear() below brings the count to 2.
    QSignalSpy changed(m_context->currentUser(), &CurrentUser::userChanged);
    User user = User::fromJson(QJsonObject { { "id", 1 }, { "username", "u" }, { "userid", "1" }, { "email", "me@x" },
        { "plan", "undecipherable" }, { "profile_image", "" } });
    m_context->currentUser()->setUser(user);
    m_context->currentUser()->setUser(user);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_context->currentUser()->property("user").toMap().value("email").toString(), QStringLiteral("me@x"));
    // The record is given a plan, yet the map that QML sees must not contain that key.
    QVERIFY(!m_context->currentUser()->property("user").toMap().contains("plan"));

    QObject context;
    bool ok = false;
    // This answer is a bare JSON array instead of an object, and an empty list still counts as
    // success.
    const RequestHandle request = m_context->apiService()->getOscarMovies(&context, into<QList<Movie>>(&ok));
    QTRY_VERIFY_WITH_TIMEOUT(ok, 20000);
    QCOMPARE(m_server->lastRequest().header(QStringLiteral("User-Agent")), QStringLiteral("Zentri Movie"));

    m_context->currentUser()->clear();
    QCOMPARE(changed.count(), 2);
    // Signed out, the property is null and not an empty map, so the `CurrentUser.user ?` test in
    // the QML below takes its empty-text branch.
    QVERIFY(m_context->currentUser()->property("user").isNull());
}

void TestAppServices::currentUserIsAQmlSingleton()
{
    QQmlEngine engine;
    // The module's files are compiled into the resources, so the engine has to search there for
    // `import Zentri`.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Zentri\nItem {\n"
                      "    property bool signedIn: CurrentUser.signedIn\n"
                      "    property string name: CurrentUser.user ? CurrentUser.user.username : \"\"\n}",
        QUrl());
    // Declared after the engine and the component, so the object is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("signedIn").toBool(), false);

    User user;
    user.username = QStringLiteral("Aung");
    // The user is set through the context, not through QML, so the binding can change only if the
    // QML singleton is the context's own object. Bindings follow the change signal directly, hence
    // no waiting.
    m_context->currentUser()->setUser(user);
    QCOMPARE(object->property("signedIn").toBool(), true);
    QCOMPARE(object->property("name").toString(), QStringLiteral("Aung"));
    m_context->currentUser()->clear();
    QCOMPARE(object->property("name").toString(), QString());
}

QTEST_MAIN(TestAppServices)
#include "tst_app_services.moc"
