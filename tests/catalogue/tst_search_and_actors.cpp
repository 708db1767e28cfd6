/*
 * Exercises the title search, the actor search, the popular-actor list and an actor's titles
 * against a scripted local HTTP server, from the text typed or the page asked for to the rows and
 * errors that come out. One server and one application context are built before the first case and
 * shared by the rest; the request log and the count of ended requests start again for each case
 * and data row. A case scripts the answer for a path, triggers the request, waits for it to end,
 * then compares the visible state with what the server was asked. The order matters: an answer
 * must be in place before its request goes out, and replacing a slow answer has to wait until its
 * request has reached the server.
 */
#include "app/ApplicationContext.h"
#include "catalogue/ActorLists.h"
#include "catalogue/ActorMedia.h"
#include "catalogue/TitleEntries.h"
#include "catalogue/TitleSearch.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "data/remote/TMDbApiService.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

namespace {

// The movie service lives under /api and the movie database under /3, so one fixture server can
// play both without their paths meeting.
const QString kSearchPath = QStringLiteral("/api/get/search/movies");
const QString kPersonPath = QStringLiteral("/3/search/person");
const QString kPopularPath = QStringLiteral("/3/person/popular");
const QString kByActorPath = QStringLiteral("/api/get/media/by-actor");
// Goes into the settings as the movie database key, so the cases can look for it both in requests,
// where it belongs, and in error texts, where it does not.
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// Title and image carry the id, so a row can be traced back to its entry: id 1 must show up as
// "Movie 1".
QJsonObject movieJson(qint64 id)
{
    return { { "id", id }, { "movietitle", QStringLiteral("Movie %1").arg(id) }, { "movieyear", "2024" },
        { "image", QStringLiteral("http://127.0.0.1/p/%1.png").arg(id) } };
}

// Series use their own field names for title and year, so a series entry read as a movie would
// come out without them.
QJsonObject seriesJson(qint64 id)
{
    return { { "id", id }, { "seriestitle", QStringLiteral("Series %1").arg(id) }, { "seriesyear", "2023" },
        { "image", QStringLiteral("http://127.0.0.1/s/%1.png").arg(id) } };
}

// A page envelope of `count` titles from `firstId`.
QJsonObject pageJson(qint64 current, qint64 last, int count, qint64 firstId, bool series = false)
{
    // pageJson(2, 3, 4, 5) holds ids 5 to 8, says it is page 2 of 3 and gives a total of 12,
    // taking each page to be equally full.
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(series ? seriesJson(firstId + i) : movieJson(firstId + i));
    return { { "current_page", current }, { "data", data }, { "last_page", last }, { "total", last * count } };
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Ids count up from `firstId`, and people at even positions get a photo path. Two names from id 1
// give "/p1.jpg" to the first and no photo field to the second, which covers both cases in one
// answer.
QByteArray people(qint64 page, qint64 totalPages, const QStringList &names, qint64 firstId = 1)
{
    QJsonArray results;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QJsonObject person { { "id", firstId + i }, { "name", names.at(i) } };
        if (i % 2 == 0)
            person.insert("profile_path", QStringLiteral("/p%1.jpg").arg(firstId + i));
        results.append(person);
    }
    return compact({ { "page", page }, { "results", results }, { "total_pages", totalPages } });
}

// Numbers from zero: prefix "B" and count 5 give "B 0" to "B 4".
QStringList namesFrom(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return names;
}

// Keeps the list's order and repeats, so one comparison catches a lost, doubled or misplaced page.
QList<qint64> idsOf(const MovieListHolder &holder)
{
    QList<qint64> ids;
    for (const Movie &m : holder.state().items)
        ids << m.id;
    return ids;
}

} // namespace

class TestSearchAndActors : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server and so destroyed before it: the clients are gone by the time the
    // server they talk to goes away.
    std::unique_ptr<ApplicationContext> m_context;
    int m_ended = 0; // requests ended (answered, failed or dropped) since the case began

    ApiService &api() const { return *m_context->apiService(); }
    TMDbApiService &movieDatabase() const { return *m_context->tmdbApiService(); }
    std::unique_ptr<TitleSearchHolder<Movie>> movieSearch() const
    {
        // A new holder for each call, so no case inherits another's text or results. The lambda
        // captures `this`, so the holder must not outlive the test object; the cases keep it
        // local.
        return std::make_unique<TitleSearchHolder<Movie>>(
            [this](const QString &query) { return movieSearchFetcher(api(), query); }, QStringLiteral("Search"));
    }
    QList<FixtureServer::Request> requestsTo(const QString &path) const
    {
        // Keeps the log's order, so a case can index the result by the order of asking.
        QList<FixtureServer::Request> found;
        for (const auto &r : m_server->requests())
            if (r.path == path)
                found << r;
        return found;
    }
    // Waits until `count` requests have ended since the case began.
    bool waitForEnded(int count)
    {
        // Returns at once if the count was already reached and gives up after 5 seconds. More
        // requests than expected also satisfy it, so cases that must not send extra ones compare
        // the server's request count as well.
        return QTest::qWaitFor([&] { return m_ended >= count; }, 5000);
    }

private slots:
    void initTestCase();
    void init();

    void shortTextsWaitForTheMinimum_data();
    void shortTextsWaitForTheMinimum();
    void quickTypingSendsOneRequestForTheLastText();
    void staleAnswersAreDropped_data();
    void staleAnswersAreDropped();
    void pagingEndsWithTheLastPage();
    void aFailureShowsInPlaceOfTheResults();
    void searchListModelFollowsTheLatestText();

    void actorSearchShowsOnlyTheLatestText();
    void clearingTheActorFieldSendsNothing();
    void popularActorsPageUntilTheEnd();
    void movieDatabaseFailuresHideTheKeyAndAddress_data();
    void movieDatabaseFailuresHideTheKeyAndAddress();

    void actorMediaPagesEachListOnItsOwn();
    void actorMediaFirstFailureIsTheScreensError();
};

void TestSearchAndActors::initTestCase()
{
    // Isolation comes before the context is built, and the server before the settings, since they
    // need its address.
    TestEnvironment::isolate();
    m_server = std::make_unique<FixtureServer>();
    DeploymentSettings settings = TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString());
    // The movie database is sent to the same server; the image host is only ever compared as text
    // in photo addresses.
    settings.tmdbApiOrigin = m_server->url();
    settings.tmdbImageOrigin = QUrl(QStringLiteral("http://images.test"));
    settings.tmdbApiKey = kKey;
    m_context = std::make_unique<ApplicationContext>(settings);
    // Both clients feed one counter, so a wait counts requests to either service without telling
    // them apart.
    for (HttpClient *client : { &m_context->apiService()->client(), &movieDatabase().client() })
        connect(client, &HttpClient::requestEnded, this, [this] { ++m_ended; });
}

// Qt Test calls this before each test function and each data row, so the absolute counts that the
// cases compare start from zero.
void TestSearchAndActors::init()
{
    m_server->clearRequests();
    m_ended = 0;
}

void TestSearchAndActors::shortTextsWaitForTheMinimum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("searched");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("two letters") << QStringLiteral("ab") << false;
    // Three is the smallest length that is searched. The Burmese row draws as a single cluster but
    // holds three characters, so length is not counted in drawn clusters; the row with spaces
    // shows that the text is not trimmed before it is measured or sent.
    QTest::newRow("three letters") << QStringLiteral("abc") << true;
    QTest::newRow("three Burmese letters") << QStringLiteral("ရွှ") << true;
    QTest::newRow("spaces count, sent as typed") << QStringLiteral(" a ") << true;
}

void TestSearchAndActors::shortTextsWaitForTheMinimum()
{
    QFETCH(QString, text);
    QFETCH(bool, searched);
    m_server->answer(kSearchPath, compact(pageJson(1, 1, 2, 1)));
    auto search = movieSearch();
    search->search(text);
    // The holder counts as waiting from the moment a long enough text is typed, before a request
    // exists, and has no result list until the pause is over.
    QCOMPARE(search->waiting(), searched);
    QVERIFY(!search->results());
    if (!searched) {
        // Outlasts the pause by 200 ms, so a request that was merely delayed would have reached
        // the server by now.
        QTest::qWait(TitleSearchHolder<Movie>::kDebounceMs + 200);
        QCOMPARE(m_server->requestCount(), 0);
        return;
    }
    QVERIFY(waitForEnded(1));
    QCOMPARE(m_server->requestCount(), 1);
    // Full decoding undoes the percent-encoding of the address, so the comparison is with the text
    // as typed, blanks included.
    QCOMPARE(m_server->lastRequest().query.queryItemValue("query", QUrl::FullyDecoded), text);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), QStringLiteral("1"));
    QVERIFY(!search->waiting());
    QCOMPARE(search->results()->state().items.size(), 2);
}

void TestSearchAndActors::quickTypingSendsOneRequestForTheLastText()
{
    m_server->answer(kSearchPath, compact(pageJson(1, 1, 3, 1)));
    auto search = movieSearch();
    QElapsedTimer clock;
    clock.start();
    qint64 lastKeystroke = 0;
    // The texts come about 100 ms apart, which only tests the restart of the pause while
    // kDebounceMs is longer than that; with a shorter pause, "sal" would go out on its own.
    for (const char *text : { "sa", "sal", "salt", "salt ", "salt &" }) {
        // Read before the search call, so the measured span includes the whole pause and cannot
        // come out shorter than it.
        lastKeystroke = clock.elapsed();
        search->search(QString::fromUtf8(text));
        QTest::qWait(100);
    }
    QVERIFY(waitForEnded(1));
    // Sent one pause after the last keystroke, not after the first (a coarse timer may fire
    // up to 5 % early).
    QVERIFY(clock.elapsed() - lastKeystroke >= TitleSearchHolder<Movie>::kDebounceMs * 95 / 100);
    // Leaves time for a second request to show itself before the count is compared.
    QTest::qWait(200);
    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("query", QUrl::FullyDecoded), QStringLiteral("salt &"));
    // Deleting back below the minimum drops the results without a request.
    search->search(QStringLiteral("sa"));
    // Both checks come straight after the call: a text that is too short takes effect at once,
    // without waiting out the pause.
    QVERIFY(!search->results());
    QVERIFY(!search->waiting());
    QTest::qWait(TitleSearchHolder<Movie>::kDebounceMs + 100);
    QCOMPARE(m_server->requestCount(), 1);
}

void TestSearchAndActors::staleAnswersAreDropped_data()
{
    QTest::addColumn<bool>("laterPage");
    QTest::newRow("first page") << false;
    QTest::newRow("later page") << true;
}

// Two requests overlap, and the older one has the slower answer. The stale titles start at id 500
// and the new ones at 900, so the ids alone tell whose answer reached the list.
void TestSearchAndActors::staleAnswersAreDropped()
{
    QFETCH(bool, laterPage);
    auto search = movieSearch();
    int sent = 0;
    if (laterPage) {
        // "salt" shows its first page, then its second page is slow to come.
        m_server->answer(kSearchPath, compact(pageJson(1, 3, 4, 1)));
        search->search(QStringLiteral("salt"));
        // `sent` is the number of requests made so far: 1 here, 2 once the slow page is asked for
        // and 3 after the new text. In the other row the slow request is the first and the new
        // text's the second.
        QVERIFY(waitForEnded(++sent));
        QCOMPARE(search->results()->state().items.size(), 4);
        FixtureServer::Answer slow(200, compact(pageJson(2, 3, 4, 500)));
        slow.silenceMs = 800;
        m_server->answer(kSearchPath, slow);
        search->fetchNext();
    } else {
        FixtureServer::Answer slow(200, compact(pageJson(1, 1, 4, 500)));
        slow.silenceMs = 800;
        m_server->answer(kSearchPath, slow);
        search->search(QStringLiteral("salt"));
    }
    ++sent;
    // The slow request must have reached the server before the answer is replaced below, or it
    // could be served the quick one.
    QTRY_COMPARE(m_server->requestCount(), sent);
    // A weak pointer, because a shared one would itself keep the old list alive and the expiry
    // check below could not pass.
    const std::weak_ptr<MovieListHolder> stale = search->results();

    // The user types on while that answer is on its way; the new text's answer comes first.
    m_server->answer(kSearchPath, compact(pageJson(1, 1, 2, 900)));
    search->search(QStringLiteral("salt &"));
    QVERIFY(stale.expired()); // let go at once, its request ended with it
    // Counts the dropped request together with the new one, so in the first-page row two must have
    // ended.
    QVERIFY(waitForEnded(++sent));
    QVERIFY(search->results());
    QCOMPARE(idsOf(*search->results()), (QList<qint64> { 900, 901 }));

    // The older request ended without its answer reaching any list.
    QVERIFY(waitForEnded(sent));
    // Longer than the 800 ms the old answer is held back, so it would have arrived by now if
    // anything were still listening for it.
    QTest::qWait(1000);
    QCOMPARE(idsOf(*search->results()), (QList<qint64> { 900, 901 }));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("query", QUrl::FullyDecoded), QStringLiteral("salt &"));
}

// Page 1 of 2 brings ids 1 to 3 and page 2 brings 4 to 6, so the final list shows that pages are
// appended in order and that none is taken twice.
void TestSearchAndActors::pagingEndsWithTheLastPage()
{
    m_server->answer(kSearchPath, compact(pageJson(1, 2, 3, 1)));
    auto search = movieSearch();
    search->search(QStringLiteral("river"));
    QVERIFY(waitForEnded(1));
    QVERIFY(search->results()->state().hasMore);

    // Replaces the answer for the same path, so the server does not choose by page number; the
    // check of the "page" parameter below proves which page was asked for.
    m_server->answer(kSearchPath, compact(pageJson(2, 2, 3, 4)));
    search->fetchNext();
    search->fetchNext(); // while page 2 is in flight: nothing more
    QVERIFY(waitForEnded(2));
    QCOMPARE(idsOf(*search->results()), (QList<qint64> { 1, 2, 3, 4, 5, 6 }));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), QStringLiteral("2"));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("query"), QStringLiteral("river"));
    QVERIFY(!search->results()->state().hasMore);

    // With the last page loaded this must send nothing, so the count stays at 2.
    search->fetchNext();
    QTest::qWait(100);
    QCOMPARE(m_server->requestCount(), 2);
}

void TestSearchAndActors::aFailureShowsInPlaceOfTheResults()
{
    m_server->answer(kSearchPath, R"({"message":"down"})", 500);
    auto search = movieSearch();
    search->search(QStringLiteral("storm"));
    QVERIFY(waitForEnded(1));
    // A failed first page still leaves a result holder, and the error is part of its state.
    // value_or() turns a missing error into an ordinary mismatch instead of reading an empty
    // optional.
    QCOMPARE(search->results()->state().error.value_or(QString()), QStringLiteral("Bad response: HTTP 500"));
    // The next text starts afresh, without the error.
    m_server->answer(kSearchPath, compact(pageJson(1, 1, 1, 7)));
    search->search(QStringLiteral("storms"));
    // The old holder goes as soon as the text changes, and its error goes with it, before the new
    // answer is in.
    QVERIFY(!search->results());
    QVERIFY(waitForEnded(2));
    QVERIFY(!search->results()->state().error);
}

void TestSearchAndActors::searchListModelFollowsTheLatestText()
{
    m_server->answer(kSearchPath, compact(pageJson(1, 2, 3, 1)));
    TitleSearchList list;
    // Stays attached for the whole case and checks the model's signals, indexes and row counts
    // each time rows come or go.
    QAbstractItemModelTester tester(&list);
    list.setQuery(QStringLiteral("tide"));
    QVERIFY(list.loading()); // waiting out the pause counts as loading
    QCOMPARE(list.count(), 0);
    QTRY_COMPARE(list.count(), 3);
    QVERIFY(!list.loading());
    QCOMPARE(list.titleAt(0).name, QStringLiteral("Movie 1"));
    // Below the minimum length, so the three rows are removed at once and loading ends without a
    // request.
    list.setQuery(QStringLiteral("ti"));
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.loading());
}

void TestSearchAndActors::actorSearchShowsOnlyTheLatestText()
{
    ActorSearchResults results(movieDatabase(), nullptr);
    QAbstractItemModelTester tester(&results);
    FixtureServer::Answer slow(200, people(1, 1, { "Old Answer" }));
    slow.silenceMs = 700;
    m_server->answer(kPersonPath, slow);
    // One letter is enough here, as the check for a sent request shows; the three-letter minimum
    // of the title search does not apply to actors.
    results.search(QStringLiteral("M"));
    QVERIFY(results.loading());
    // The answer may only be replaced once this request is at the server. Its key travels in the
    // address, which is why error texts that quote an address matter further down.
    QTRY_COMPARE(m_server->requestCount(), 1);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("api_key"), kKey);

    m_server->answer(kPersonPath, people(1, 1, { "Mia Park", "Mia Chen" }));
    results.search(QStringLiteral("Mia"));
    QCOMPARE(results.count(), 0);
    // Two endings: the dropped request for "M" and the answered one for "Mia".
    QVERIFY(waitForEnded(2));
    QVERIFY(!results.loading());
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.data(results.index(0), ActorRows::NameRole).toString(), QStringLiteral("Mia Park"));
    // The photo address is the image origin, then /t/p/w200, then the path from the answer.
    // Without a path the role gives an empty string instead of an address that leads nowhere.
    QCOMPARE(results.data(results.index(0), ActorRows::PhotoRole).toString(),
        QStringLiteral("http://images.test/t/p/w200/p1.jpg"));
    QCOMPARE(results.data(results.index(1), ActorRows::PhotoRole).toString(), QString());
    // The old answer is held back for 700 ms; 900 ms gives it time to arrive and wrongly replace
    // the rows.
    QTest::qWait(900);
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.data(results.index(0), ActorRows::NameRole).toString(), QStringLiteral("Mia Park"));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("query"), QStringLiteral("Mia"));
}

void TestSearchAndActors::clearingTheActorFieldSendsNothing()
{
    m_server->answer(kPersonPath, R"({"status_message":"no"})", 500);
    ActorSearchResults results(movieDatabase(), nullptr);
    results.search(QStringLiteral("Kenji"));
    QVERIFY(waitForEnded(1));
    // error() keeps the technical detail behind a fixed prefix, while errorMessage() gives the
    // general text meant for people.
    QCOMPARE(results.error(), QStringLiteral("Failed to fetch actors: Bad response: HTTP 500"));
    QCOMPARE(results.errorMessage(), kFriendlyApiErrorFallback);
    // Typing again removes the error and loads; clearing shows nothing and sends nothing.
    results.search(QStringLiteral("Kenj"));
    QCOMPARE(results.error(), QString());
    QVERIFY(results.loading());
    // Comes while "Kenj" is still in its pause, so clearing has to cancel the pending search too;
    // otherwise the request count below would reach 2.
    results.search(QString());
    QVERIFY(!results.loading());
    QTest::qWait(ActorSearchResults::kDebounceMs + 100);
    QCOMPARE(m_server->requestCount(), 1);
}

void TestSearchAndActors::popularActorsPageUntilTheEnd()
{
    m_server->answer(kPopularPath, people(1, 2, namesFrom("A", 20)));
    // The list starts loading as it is constructed, so its first answer has to be scripted before
    // this line.
    PopularActorList popular(movieDatabase(), nullptr);
    QAbstractItemModelTester tester(&popular);
    QVERIFY(popular.loading());
    QTRY_COMPARE(popular.count(), 20);
    QVERIFY(popular.hasMore());

    // A failed page changes nothing; the next call asks for the same page.
    m_server->answer(kPopularPath, "{}", 503);
    popular.fetchMore();
    QVERIFY(waitForEnded(2));
    QCOMPARE(popular.count(), 20);
    // currentPage() names the page to ask for next, not the last one loaded: it is 2 with only
    // page 1 shown, and a failure must not move it on.
    QCOMPARE(popular.currentPage(), 2);

    // Ids from 100 keep this page apart from the first one's 1 to 20.
    m_server->answer(kPopularPath, people(2, 2, namesFrom("B", 5), 100));
    popular.fetchMore();
    popular.fetchMore(); // while in flight: nothing more
    QVERIFY(waitForEnded(3));
    QCOMPARE(popular.count(), 25);
    QVERIFY(!popular.hasMore());
    popular.fetchMore();
    QTest::qWait(100);
    const auto asked = requestsTo(kPopularPath);
    // Page 1, the failed page 2 and the repeated page 2. The call made in flight and the one after
    // the end add nothing.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(1).query.queryItemValue("page"), QStringLiteral("2"));
    QCOMPARE(asked.at(2).query.queryItemValue("page"), QStringLiteral("2"));
}

void TestSearchAndActors::movieDatabaseFailuresHideTheKeyAndAddress_data()
{
    // What the movie database (or something in its place) might say about a request.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The body quotes an address and the key back, as a server might, so passing its text on
    // unchanged would reveal both.
    const QByteArray echo = QStringLiteral(R"({"status_message":"Invalid request %1/3/search/person?api_key=%2"})")
                                .arg(QStringLiteral("http://127.0.0.1"), kKey)
                                .toUtf8();
    QTest::newRow("error echoing the request") << 401 << echo;
    QTest::newRow("unreadable answer echoing the request") << 200 << echo;
    // Status 0 is no HTTP status but a mark for this test, telling it to use a client that gets no
    // connection.
    QTest::newRow("no service at all") << 0 << QByteArray();
}

void TestSearchAndActors::movieDatabaseFailuresHideTheKeyAndAddress()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // Scripts the actor search and the film lookup alike. For status 0 the 404 only fills the
    // slot, as that row never reaches this server.
    for (const QString &path : { kPersonPath, QStringLiteral("/3/search/movie") })
        m_server->answer(path, body, status == 0 ? 404 : status);
    // An empty text fails as well: hiding the secrets by reporting nothing would leave the user
    // without an error.
    const auto hidesSecrets = [](const QString &text) {
        return !text.isEmpty() && !text.contains(kKey) && !text.contains(QLatin1String("http"))
            && !text.contains(QLatin1String("127.0.0.1")) && !text.contains(QLatin1String("api_key"));
    };

    // The client is declared first because the service is built on a reference to it: locals are
    // destroyed in reverse order, so the result list goes first, then the service, then the
    // client.
    std::unique_ptr<HttpClient> closedClient;
    std::unique_ptr<TMDbApiService> closed;
    TMDbApiService *database = &movieDatabase();
    if (status == 0) {
        // A port nobody listens on: the transport's own text names the whole address.
        closedClient.reset(TMDbApiService::makeClient(QUrl(QStringLiteral("http://127.0.0.1:9")), kKey, nullptr));
        closed = std::make_unique<TMDbApiService>(*closedClient, QUrl(QStringLiteral("http://images.test")));
        database = closed.get();
    }
    ActorSearchResults results(*database, nullptr);
    results.search(QStringLiteral("Mia"));
    QTRY_VERIFY_WITH_TIMEOUT(!results.loading(), 5000);
    QVERIFY2(hidesSecrets(results.error()), qPrintable(results.error()));
    QVERIFY(results.error().startsWith(QLatin1String("Failed to fetch actors: ")));

    // TitleCast is given no service here, so the closed port cannot be handed to it and this row
    // ends.
    if (status == 0)
        return;
    TitleCast cast;
    // The begin and complete calls enclose the setters as the QML engine would do it, so name and
    // year are both set when setup completes.
    cast.classBegin();
    cast.setName(QStringLiteral("Salt & Pepper"));
    cast.setYear(QStringLiteral("2020"));
    cast.componentComplete();
    QTRY_VERIFY(!cast.loading());
    QVERIFY2(hidesSecrets(cast.error()), qPrintable(cast.error()));
}

// One answer carries a page of movies and a page of series; each list keeps its own page number
// and its own end. Movies run to page 3 and series end at page 1, so only the movies may ask
// again.
void TestSearchAndActors::actorMediaPagesEachListOnItsOwn()
{
    m_server->answer(
        kByActorPath, compact({ { "movies", pageJson(1, 3, 4, 1) }, { "series", pageJson(1, 1, 2, 50, true) } }));
    ActorMedia media;
    // The ampersand has to be encoded in the address, or the name would stop at "Mia Park " and
    // the rest would read as another parameter.
    media.setName(QStringLiteral("Mia Park & Co"));
    QVERIFY(media.loading());
    QVERIFY(waitForEnded(1));
    QVERIFY(!media.loading());
    QCOMPARE(media.movies()->count(), 4);
    QCOMPARE(media.series()->count(), 2);
    QVERIFY(media.movies()->hasMore());
    QVERIFY(!media.series()->hasMore());
    QCOMPARE(m_server->lastRequest().query.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("Mia Park & Co"));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("moviesPage"), QStringLiteral("1"));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("seriesPage"), QStringLiteral("1"));

    // The series part of a movie page is not used.
    m_server->answer(
        kByActorPath, compact({ { "movies", pageJson(2, 3, 4, 5) }, { "series", pageJson(1, 1, 2, 70, true) } }));
    // Movies grow from 4 to 8. The two series in the same answer, ids 70 and 71, would make that
    // list 4 long if they were taken in.
    media.movies()->fetchMore();
    media.series()->fetchMore(); // complete: nothing
    QVERIFY(waitForEnded(2));
    QCOMPARE(media.movies()->count(), 8);
    QCOMPARE(media.series()->count(), 2);
    QCOMPARE(m_server->requestCount(), 2);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("moviesPage"), QStringLiteral("2"));
    QCOMPARE(m_server->lastRequest().query.queryItemValue("seriesPage"), QStringLiteral("1"));

    // A later page's failure is silent: the screen's error stays empty.
    m_server->answer(kByActorPath, "{}", 500);
    media.movies()->fetchMore();
    QVERIFY(waitForEnded(3));
    // The eight movies already shown stay, which is why the failure of a later page is kept off
    // the screen.
    QCOMPARE(media.error(), QString());
    QCOMPARE(media.movies()->count(), 8);
}

void TestSearchAndActors::actorMediaFirstFailureIsTheScreensError()
{
    m_server->answer(kByActorPath, "{}", 500);
    ActorMedia media;
    media.setName(QStringLiteral("Nobody"));
    QVERIFY(waitForEnded(1));
    QCOMPARE(media.error(), QStringLiteral("Bad response: HTTP 500"));
    QCOMPARE(media.movies()->count(), 0);

    // An empty movie page that is also the last is a valid answer: the list stays at 0 and no
    // error is set.
    m_server->answer(
        kByActorPath, compact({ { "movies", pageJson(1, 1, 0, 1) }, { "series", pageJson(1, 1, 1, 9, true) } }));
    // The old error has to be gone as soon as the retry starts, not only when its answer arrives.
    media.retry();
    QVERIFY(media.loading());
    QCOMPARE(media.error(), QString());
    QVERIFY(waitForEnded(2));
    QCOMPARE(media.movies()->count(), 0);
    QCOMPARE(media.series()->count(), 1);
}

QTEST_MAIN(TestSearchAndActors)
#include "tst_search_and_actors.moc"
