/*
 * Exercises the paged title lists at three levels over real HTTP: a holder that fetches pages, the
 * families that share one holder per category, and the list model that QML and views read. A fetch
 * goes from the model to the shared holder to the server, and the result comes back as a state
 * change that the model turns into inserted rows. One server and one context serve the whole run,
 * and the families outlive the single cases, so each case has to let go of its watchers before it
 * ends. Answers belong to a path whatever page is asked for, so a case swaps the answer before it
 * triggers the next fetch.
 */
#include "app/ApplicationContext.h"
#include "catalogue/TitleFamilies.h"
#include "catalogue/TitleListModel.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {

// The rating is left out on purpose of the role checks below, and available_hq is the number 1,
// which the model has to read as true.
QJsonObject movieJson(qint64 id)
{
    return { { "id", id }, { "movietitle", QStringLiteral("Movie %1").arg(id) }, { "movieyear", "2024" },
        { "image", QStringLiteral("http://127.0.0.1/p/%1.png").arg(id) }, { "quality", "4K" }, { "available_hq", 1 } };
}

// Series use their own key names for title and year, and carry no season number unless a case adds
// one.
QJsonObject seriesJson(qint64 id)
{
    return { { "id", id }, { "seriestitle", QStringLiteral("Series %1").arg(id) }, { "seriesyear", "2023" },
        { "image", QStringLiteral("http://127.0.0.1/s/%1.png").arg(id) } };
}

// Ids run upwards from firstId: movies(20, 21) holds 21 to 40, which lets a case tell which page a
// row came from.
QJsonArray movies(int count, qint64 firstId = 1)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(movieJson(firstId + i));
    return list;
}

// The numbers are written as given and need not agree with each other or with the data, so cases
// can build contradictory pages such as current 7 of last 3.
QByteArray page(qint64 current, qint64 last, qint64 total, const QJsonArray &data)
{
    return QJsonDocument(
        QJsonObject { { "current_page", current }, { "data", data }, { "last_page", last }, { "total", total } })
        .toJson(QJsonDocument::Compact);
}

// A bare array without the paging fields, the form in which the popular and Oscar lists answer.
QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

using Steps = QList<QPair<int, int>>;

const QString kActionPath = QStringLiteral("/api/get/mobile/movies/action");

} // namespace

class TestTitleLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server and therefore destroyed before it, so the HTTP client never
    // outlives the server it talks to.
    std::unique_ptr<ApplicationContext> m_context;

    ApiService &api() const { return *m_context->apiService(); }
    // Builds a holder directly, outside the family: it is shared with nobody, does not show up in
    // liveCount(), and ends with the returned pointer. Its constructor already asks for page 1.
    std::unique_ptr<MovieListHolder> actionHolder() const
    {
        return std::make_unique<MovieListHolder>(movieCategoryFetcher(api(), MovieCategory::Action),
            "Error fetching movies for category " + MovieCategory::qualifiedName(MovieCategory::Action));
    }
    int m_ended = 0; // requests that have ended since the case began (answered, failed or dropped)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagingFollowsTheRequestedNumber_data();
    void pagingFollowsTheRequestedNumber();
    void overlappingTriggersSendOneRequest();
    void failureKeepsItemsAndRetriesTheSamePage();
    void plainListsHoldOnePage_data();
    void plainListsHoldOnePage();
    void everyCategoryAsksItsOperation();
    void badAnswersKeepWhatWasLoaded_data();
    void badAnswersKeepWhatWasLoaded();

    void familySharesOneHolderPerKey();
    void lateAnswerAfterReleaseIsDropped();
    void lastWatcherMayLeaveInsideASignal();

    void modelAppendsRowsPerPage();
    void modelsOfOneCategoryShareTheList();
    void autoFillOnlyAfterASuccessThatAddedItems();
    void seriesModelRoles();
    void qmlElementWatchesOnlyItsCategory();
};

void TestTitleLists::initTestCase()
{
    TestEnvironment::isolate();
    // The server has to exist first, because the settings take its address.
    m_server = std::make_unique<FixtureServer>();
    m_context = std::make_unique<ApplicationContext>(
        TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
    // Every request ends with requestEnded; counting them tells when answers have been handled.
    connect(&m_context->apiService()->client(), &HttpClient::requestEnded, this, [this] { ++m_ended; });
}

void TestTitleLists::init()
{
    m_server->clearRequests();
    // Reset per case, so that waiting for a given count refers to this case's requests only.
    m_ended = 0;
}

void TestTitleLists::cleanup()
{
    // Holders released by a case are deleted on the next event-loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A watcher left over here would hand its loaded list to the next case, which would then see
    // items without a request.
    QCOMPARE(moviesFamily().liveCount(), 0);
    QCOMPARE(seriesFamily().liveCount(), 0);
}

void TestTitleLists::pagingFollowsTheRequestedNumber_data()
{
    // Each step: the page the server answers (current_page, last_page), then what the holder
    // must ask for next and whether more is expected.
    QTest::addColumn<Steps>("answers");
    QTest::addColumn<QList<int>>("requestedPages");
    QTest::addColumn<bool>("hasMoreAtEnd");

    // After the third answer the current page equals the last one, so the loop's final fetchNext()
    // sends nothing and three requests remain.
    QTest::newRow("three pages, then nothing")
        << Steps { { 1, 3 }, { 2, 3 }, { 3, 3 } } << QList<int> { 1, 2, 3 } << false;
    // The server answers the request for page 2 with current_page 5. The holder still asks for 3
    // next, not 6, so no page is skipped. There are three requested pages for two answers because
    // the final fetchNext() sends one more.
    QTest::newRow("server's page number is not trusted")
        << Steps { { 1, 9 }, { 5, 9 } } << QList<int> { 1, 2, 3 } << true;
    QTest::newRow("one page when last equals current") << Steps { { 1, 1 } } << QList<int> { 1 } << false;
}

void TestTitleLists::pagingFollowsTheRequestedNumber()
{
    QFETCH(Steps, answers);
    QFETCH(QList<int>, requestedPages);
    QFETCH(bool, hasMoreAtEnd);

    m_server->answer(kActionPath, page(answers[0].first, answers[0].second, 40, movies(2, 1)));
    auto holder = actionHolder();
    for (int i = 0; i < answers.size(); ++i) {
        // Two items come with every page, so after step i the list holds 2 * (i + 1).
        QTRY_COMPARE(holder->state().items.size(), 2 * (i + 1));
        // The state's currentPage is the page to ask for next, one above the page just requested.
        QCOMPARE(holder->state().currentPage, requestedPages[i] + 1);
        QCOMPARE(holder->state().total, 40);
        // The new answer has to be in place before fetchNext() sends its request. On the last pass
        // nothing is replaced.
        if (i + 1 < answers.size())
            m_server->answer(
                kActionPath, page(answers[i + 1].first, answers[i + 1].second, 40, movies(2, 10 * (i + 1))));
        holder->fetchNext();
    }
    // Read before the event loop runs again, so a request sent by the last fetchNext() cannot have
    // changed the flag yet.
    QCOMPARE(holder->state().hasMore, hasMoreAtEnd);
    // That last request may still be on its way to the server, hence the wait before the exact
    // comparison.
    QTRY_COMPARE(m_server->requestCount(), requestedPages.size());
    QTest::qWait(20); // a complete list must not send anything more
    QCOMPARE(m_server->requestCount(), requestedPages.size());
    const QList<FixtureServer::Request> sent = m_server->requests();
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(sent[i].query.queryItemValue("page"), QString::number(requestedPages[i]));
}

void TestTitleLists::overlappingTriggersSendOneRequest()
{
    m_server->answer(kActionPath, page(1, 3, 60, movies(20)));
    auto holder = actionHolder();
    QVERIFY(holder->state().isLoading);
    // Page 1 is still loading, so both calls are ignored and not queued. Without this guard a
    // quick scroll could load the same page several times.
    holder->fetchNext();
    holder->fetchNext();
    QTRY_COMPARE(holder->state().items.size(), 20);
    QCOMPARE(m_server->requestCount(), 1);
}

void TestTitleLists::failureKeepsItemsAndRetriesTheSamePage()
{
    m_server->answer(kActionPath, R"({"message":"busy"})", 500);
    auto holder = actionHolder();
    QTRY_VERIFY(holder->state().error.has_value());
    QVERIFY(holder->state().items.isEmpty());
    // A failure must not look like the end of the list: more is still expected and the next page
    // is still 1, so another fetchNext() acts as the retry.
    QVERIFY(holder->state().hasMore);
    QCOMPARE(holder->state().currentPage, 1);
    QVERIFY(holder->state().error->contains("500"));
    // The status is kept twice, inside the error text and as a number that code can compare.
    QCOMPARE(holder->lastError()->statusCode, 500);

    m_server->answer(kActionPath, page(1, 2, 30, movies(20)));
    holder->fetchNext();
    QVERIFY(!holder->state().error); // cleared as the retry starts
    QTRY_COMPARE(holder->state().items.size(), 20);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), "1");

    // A later failure keeps what was loaded.
    m_server->answer(kActionPath, "", 503);
    holder->fetchNext();
    QTRY_VERIFY(holder->state().error.has_value());
    QCOMPARE(holder->state().items.size(), 20);
    // Page 1 succeeded and moved the number to 2; the failed request for page 2 leaves it there.
    QCOMPARE(holder->state().currentPage, 2);
    QVERIFY(holder->state().hasMore);
}

void TestTitleLists::plainListsHoldOnePage_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("isMovie");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sendsPage");

    QTest::newRow("movies today") << int(MovieCategory::PopularToday) << true << "/api/movies/popular/today" << true;
    QTest::newRow("movies weekly") << int(MovieCategory::PopularWeekly) << true << "/api/movies/popular/weekly" << true;
    QTest::newRow("movies monthly") << int(MovieCategory::PopularMonthly) << true << "/api/movies/popular/monthly"
                                    << true;
    // This is the one row whose request carries no page parameter.
    QTest::newRow("oscar") << int(MovieCategory::Oscar) << true << "/api/get/movies/oscar" << false;
    QTest::newRow("series today") << int(SeriesCategory::PopularToday) << false << "/api/series/popular/today" << true;
    QTest::newRow("series monthly") << int(SeriesCategory::PopularMonthly) << false << "/api/series/popular/monthly"
                                    << true;
}

void TestTitleLists::plainListsHoldOnePage()
{
    QFETCH(int, category);
    QFETCH(bool, isMovie);
    QFETCH(QString, path);
    QFETCH(bool, sendsPage);

    QJsonArray items;
    for (int i = 0; i < 7; ++i)
        items.append(isMovie ? movieJson(i + 1) : seriesJson(i + 1));
    m_server->answer(path, json(items));
    std::unique_ptr<TitleListModel> list;
    // Both element types are held through the common model base, so the checks below are the same
    // for movies and series.
    if (isMovie)
        list = std::make_unique<TitleList>(MovieCategory::Value(category), nullptr);
    else
        list = std::make_unique<TitleList>(SeriesCategory::Value(category), nullptr);
    QTRY_COMPARE(list->count(), 7);
    // The answer has no total field, so the total is the number of items received.
    QCOMPARE(list->total(), 7);
    QVERIFY(!list->hasMore());
    // The list counts as complete after its single page, so this must do nothing. The pause below
    // gives a stray request time to show up.
    list->fetchMore();
    QTest::qWait(20);
    QCOMPARE(m_server->requestCount(), 1);
    const FixtureServer::Request sent = m_server->lastRequest();
    QCOMPARE(sent.query.hasQueryItem("page"), sendsPage);
    if (sendsPage)
        QCOMPARE(sent.query.queryItemValue("page"), "1");
}

void TestTitleLists::everyCategoryAsksItsOperation()
{
    // The words follow the order of the enum's values, because each path is compared by index. A
    // category inserted in the middle needs its path at the same place.
    const QStringList movieWords
        = { "all", "4k", "hq", "recommend", "2025", "2024", "action", "comedy", "horror", "fantasy", "crime", "english",
              "korea", "china", "india", "thai", "japan", "indo", "malay", "philippines", "animation" };
    QStringList moviePaths;
    for (const QString &word : movieWords)
        moviePaths << "/api/get/mobile/movies/" + word;
    moviePaths << "/api/get/mobile/custom/audio"
               << "/api/movies/popular/today"
               << "/api/movies/popular/weekly"
               << "/api/movies/popular/monthly"
               << "/api/get/movies/oscar";
    // The words differ from the movie ones in places, for example chinese here and china there, so
    // one table cannot serve both.
    const QStringList seriesWords = { "all", "new_episodes", "ongoing", "new_season", "korea", "english", "chinese",
        "india", "thai", "drama", "comedy", "action", "crime", "horror", "fantasy", "anime" };
    QStringList seriesPaths;
    for (const QString &word : seriesWords)
        seriesPaths << "/api/get/mobile/series/" + word;
    seriesPaths << "/api/get/series/variety"
                << "/api/series/popular/today"
                << "/api/series/popular/weekly"
                << "/api/series/popular/monthly";

    const QMetaEnum movieEnum = QMetaEnum::fromType<MovieCategory::Value>();
    // A category added without a path fails here, before the loop could index past the end of the
    // list.
    QCOMPARE(movieEnum.keyCount(), moviePaths.size());
    for (int i = 0; i < movieEnum.keyCount(); ++i) {
        m_server->clearRequests();
        auto category = MovieCategory::Value(movieEnum.value(i));
        // Building the holder sends the request, and only the path asked for matters. The holder
        // ends with each pass, whether or not its answer has come.
        MovieListHolder holder(movieCategoryFetcher(api(), category), MovieCategory::qualifiedName(category));
        QTRY_COMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_server->lastRequest().path, moviePaths[i]);
    }
    const QMetaEnum seriesEnum = QMetaEnum::fromType<SeriesCategory::Value>();
    QCOMPARE(seriesEnum.keyCount(), seriesPaths.size());
    for (int i = 0; i < seriesEnum.keyCount(); ++i) {
        m_server->clearRequests();
        auto category = SeriesCategory::Value(seriesEnum.value(i));
        SeriesListHolder holder(seriesCategoryFetcher(api(), category), SeriesCategory::qualifiedName(category));
        QTRY_COMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_server->lastRequest().path, seriesPaths[i]);
    }
    // The names start with a lower-case letter after the dot, so NewEpisodes reads newEpisodes.
    QCOMPARE(MovieCategory::qualifiedName(MovieCategory::Philippines), "MovieCategory.philippines");
    QCOMPARE(SeriesCategory::qualifiedName(SeriesCategory::NewEpisodes), "SeriesCategory.newEpisodes");
}

void TestTitleLists::badAnswersKeepWhatWasLoaded_data()
{
    // The second page's answer, then what the list holds afterwards.
    QTest::addColumn<QByteArray>("secondPage");
    QTest::addColumn<int>("itemsAfter");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("hasMoreAfter");
    QTest::addColumn<qint64>("totalAfter");

    // The page is refused as a whole: the three loaded items, the total of 50 and the chance to
    // retry all stay.
    QTest::newRow("wrong types") << QByteArray(R"({"current_page":"two","data":{},"last_page":[],"total":"many"})") << 3
                                 << true << true << qint64(50);
    QTest::newRow("missing data") << QByteArray(R"({"current_page":2,"last_page":5,"total":50})") << 3 << true << true
                                  << qint64(50);
    QTest::newRow("not json") << QByteArray("<html>oops</html>") << 3 << true << true << qint64(50);
    // One bad item rejects the whole page. Movie 9 is valid but is not added either, so the count
    // stays at 3 and a retry can bring the full page.
    QTest::newRow("an item of the wrong kind")
        << page(2, 5, 50, QJsonArray { movieJson(9), 42 }) << 3 << true << true << qint64(50);
    // Not treated as a failure. The two items are added, giving 5, and since 7 is not below 3 the
    // list is complete.
    QTest::newRow("last page below current") << page(7, 3, 50, movies(2, 100)) << 5 << false << false << qint64(50);
    // A total below zero is stored as 0 while the items are still taken.
    QTest::newRow("negative total") << page(2, 5, -20, movies(2, 100)) << 5 << false << true << qint64(0);
    // This number does not fit into 32 bits, so it checks that the total stays 64 bits wide all
    // the way to the model.
    QTest::newRow("absurd total") << page(2, 5, 1'000'000'000'000LL, movies(2, 100)) << 5 << false << true
                                  << qint64(1'000'000'000'000LL);
    QTest::newRow("thousands of items") << page(2, 5, 50, movies(4000, 100)) << 4003 << false << true << qint64(50);
}

void TestTitleLists::badAnswersKeepWhatWasLoaded()
{
    QFETCH(QByteArray, secondPage);
    QFETCH(int, itemsAfter);
    QFETCH(bool, failed);
    QFETCH(bool, hasMoreAfter);
    QFETCH(qint64, totalAfter);

    // The starting point for every row: three items, page 1 of 5 and a total of 50.
    m_server->answer(kActionPath, page(1, 5, 50, movies(3)));
    TitleList list(MovieCategory::Action, nullptr);
    // Checks the model's row and index rules at each change it signals, and reports a breach as a
    // failure of the running case.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(list.count(), 3);
    m_server->answer(kActionPath, secondPage);
    list.fetchMore();
    // Loading ends on success as well as on failure, so one wait serves all rows.
    QTRY_VERIFY(!list.loading());
    QCOMPARE(list.count(), itemsAfter);
    QCOMPARE(!list.error().isEmpty(), failed);
    QCOMPARE(!list.errorMessage().isEmpty(), failed);
    QCOMPARE(list.hasMore(), hasMoreAfter);
    QCOMPARE(list.total(), totalAfter);
    // The last row must still be readable, whether it came from the first page or the second.
    QCOMPARE(list.titleAt(itemsAfter - 1).name.isEmpty(), false);
}

void TestTitleLists::familySharesOneHolderPerKey()
{
    m_server->answer(kActionPath, page(1, 3, 60, movies(20)));
    m_server->answer("/api/get/mobile/movies/comedy", page(1, 1, 1, movies(1)));
    auto first = moviesFamily().watch(MovieCategory::Action);
    auto second = moviesFamily().watch(MovieCategory::Action);
    auto other = moviesFamily().watch(MovieCategory::Comedy);
    QCOMPARE(first.get(), second.get());
    QVERIFY(first.get() != other.get());
    QCOMPARE(moviesFamily().liveCount(), 2);
    QTRY_COMPARE(first->state().items.size(), 20);
    // The answer was not replaced, so the same twenty ids arrive again. The list does not drop
    // repeats, which is why it grows to 40.
    first->fetchNext(); // page 2, seen by both watchers
    QTRY_COMPARE(second->state().items.size(), 40);
    // Two action pages and one comedy page. Waiting for all three means that no request is open
    // when the watchers leave.
    QTRY_COMPARE(m_ended, 3);

    first.reset();
    QCOMPARE(moviesFamily().find(MovieCategory::Action).get(), second.get()); // one watcher left
    second.reset();
    other.reset();
    // The family forgets the key as soon as its last watcher leaves, without waiting for the event
    // loop to delete the holder.
    QVERIFY(!moviesFamily().find(MovieCategory::Action));
    QCOMPARE(moviesFamily().liveCount(), 0);

    // The next watcher starts from page 1.
    m_server->clearRequests();
    auto again = moviesFamily().watch(MovieCategory::Action);
    // Empty right after watching: the forty items went away with the old holder and were not
    // cached.
    QVERIFY(again->state().items.isEmpty());
    QTRY_COMPARE(again->state().items.size(), 20);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), "1");
    QCOMPARE(again->state().currentPage, 2);
}

void TestTitleLists::lateAnswerAfterReleaseIsDropped()
{
    FixtureServer::Answer slow(200, page(1, 3, 60, movies(20)));
    slow.silenceMs = 300;
    m_server->answer(kActionPath, slow);

    auto watcher = moviesFamily().watch(MovieCategory::Action);
    // Observes the holder without counting as a watcher, so the release below really is the last
    // one.
    QPointer<MovieListHolder> released = watcher.get();
    int changesAfterRelease = 0;
    connect(released, &TitleListSignals::stateChanged, this, [&] { ++changesAfterRelease; });
    // Makes sure the server has received the request, so the release falls between the question
    // and its answer.
    QTRY_COMPARE(m_server->requestCount(), 1);
    watcher.reset();

    QTRY_COMPARE(m_ended, 1); // the request has ended; its answer had nowhere to go
    QTest::qWait(400); // and the server's late answer has had time to come
    QCOMPARE(changesAfterRelease, 0);
    QTRY_VERIFY(!released);
    QVERIFY(!moviesFamily().find(MovieCategory::Action));
}

void TestTitleLists::lastWatcherMayLeaveInsideASignal()
{
    m_server->answer(kActionPath, page(1, 3, 60, movies(20)));
    auto watcher = moviesFamily().watch(MovieCategory::Action);
    QPointer<MovieListHolder> holder = watcher.get();
    // The reset drops the last watcher while the holder is still emitting this signal. Deleting
    // the holder on the spot would destroy the sender in the middle of its own call, so deletion
    // has to wait for the event loop.
    connect(holder, &TitleListSignals::stateChanged, this, [&] {
        if (!holder->state().isLoading)
            watcher.reset(); // e.g. a view that closes when its list arrives
    });
    QTRY_VERIFY(!holder);
    QVERIFY(!watcher);
}

void TestTitleLists::modelAppendsRowsPerPage()
{
    m_server->answer(kActionPath, page(1, 3, 50, movies(20)));
    TitleList list(MovieCategory::Action, nullptr);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The first page can only arrive once the event loop runs, so spies attached after
    // construction still see both insertions.
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QVERIFY(list.loading());

    QTRY_COMPARE(list.count(), 20);
    m_server->answer(kActionPath, page(2, 3, 50, movies(20, 21)));
    list.fetchMore();
    QTRY_COMPARE(list.count(), 40);
    // One insertion per page and no reset, so a view can keep its position and its existing
    // delegates as the list grows.
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted[1].at(1).toInt(), 20); // first new row
    QCOMPARE(inserted[1].at(2).toInt(), 39); // last new row
    QCOMPARE(reset.size(), 0);

    const QModelIndex row = list.index(20);
    // Rows count from 0 and ids from 1, so row 20 is the first title of the second page, id 21.
    QCOMPARE(list.data(row, TitleList::TitleIdRole).toLongLong(), 21);
    const TitleView title = list.data(row, TitleList::TitleRole).value<TitleView>();
    QCOMPARE(title.name, "Movie 21");
    QCOMPARE(title.quality, "4K");
    QCOMPARE(title.hasHq, true);
    QCOMPARE(title.rating, ""); // missing reads empty
    QCOMPARE(title.kind, TitleKind::Movie);
    QCOMPARE(list.roleNames().value(TitleList::TitleRole), "title");

    // Another category: the old rows go, the new list arrives from its first page.
    m_server->answer("/api/get/mobile/movies/horror", page(1, 1, 2, movies(2, 500)));
    // The old rows leave before the call returns, and they leave as removed rows: the reset count
    // is still 0 afterwards.
    list.setCategory(MovieCategory::Horror);
    QCOMPARE(list.count(), 0);
    QTRY_COMPARE(list.count(), 2);
    QCOMPARE(reset.size(), 0);
    // Only the horror holder is left, so changing the category also released the action one.
    QCOMPARE(moviesFamily().liveCount(), 1);

    // Switching off gives up the watcher as well as the rows, so an inactive list keeps no holder
    // alive.
    list.setActive(false);
    QCOMPARE(list.count(), 0);
    QCOMPARE(moviesFamily().liveCount(), 0);
}

void TestTitleLists::modelsOfOneCategoryShareTheList()
{
    m_server->answer(kActionPath, page(1, 3, 50, movies(20)));
    // Held by pointer so that it can be closed while the grid below is still open.
    auto row = std::make_unique<TitleList>(MovieCategory::Action, nullptr);
    QTRY_COMPARE(row->count(), 20);

    // A grid opened from the row shows the loaded items at once and continues from page 2.
    TitleList grid(MovieCategory::Action, nullptr);
    // No wait here: the rows are filled from the shared holder's state during construction.
    QCOMPARE(grid.count(), 20);
    QCOMPARE(grid.total(), 50);
    m_server->answer(kActionPath, page(2, 3, 50, movies(20, 21)));
    grid.fetchMore();
    // The grid asked for the page, yet the row's model grows too, because both follow the same
    // holder. One request was enough for both.
    QTRY_COMPARE(row->count(), 40);
    QCOMPARE(grid.count(), 40);
    QCOMPARE(m_server->requestCount(), 2);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), "2");

    row.reset(); // the grid still watches: nothing restarts
    QCOMPARE(moviesFamily().liveCount(), 1);
    QCOMPARE(grid.count(), 40);
}

void TestTitleLists::autoFillOnlyAfterASuccessThatAddedItems()
{
    // Four items of ninety leave room on a screen, which is the situation in which a view would
    // ask for more by itself.
    m_server->answer(kActionPath, page(1, 9, 90, movies(4)));
    TitleList list(MovieCategory::Action, nullptr);
    QVERIFY(!list.canAutoFill()); // loading
    QTRY_COMPARE(list.count(), 4);
    QVERIFY(list.canAutoFill());

    // An offline page: no automatic retry until the user asks.
    m_server->answer(kActionPath, "", 502);
    list.fetchMore();
    QTRY_VERIFY(!list.error().isEmpty());
    QVERIFY(!list.canAutoFill());
    QVERIFY(list.hasMore());

    // A server that promises more but sends an empty page does not get asked forever.
    m_server->answer(kActionPath, page(2, 9, 90, {}));
    list.fetchMore();
    QTRY_VERIFY(!list.loading());
    QVERIFY(list.error().isEmpty());
    QVERIFY(list.hasMore());
    // The empty page 2 succeeded and 2 is below 9, so more is still expected, but nothing was
    // added. Letting the view continue by itself could loop through empty pages.
    QVERIFY(!list.canAutoFill());

    m_server->answer(kActionPath, page(3, 3, 90, movies(2, 50)));
    // An explicit request still works while automatic filling is off. The 2 new items bring the
    // count to 6, and page 3 of 3 ends the list.
    list.fetchMore();
    QTRY_COMPARE(list.count(), 6);
    QVERIFY(!list.canAutoFill()); // complete
}

void TestTitleLists::seriesModelRoles()
{
    QJsonObject withSeason = seriesJson(7);
    withSeason.insert("seasonnumber", 3);
    withSeason.insert("translate", "Myanmar Subtitle");
    // Variety answers with the paged form although its path lies outside the mobile group.
    m_server->answer("/api/get/series/variety", page(1, 1, 2, QJsonArray { withSeason, seriesJson(8) }));
    TitleList list(SeriesCategory::Variety, nullptr);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(list.count(), 2);
    const auto title = [&list](int row) { return list.data(list.index(row), TitleList::TitleRole).value<TitleView>(); };
    QCOMPARE(title(0).name, "Series 7");
    QCOMPARE(title(0).seasonNumber, 3);
    QCOMPARE(title(0).translation, "Myanmar Subtitle");
    // A missing season number reads as -1, which keeps it apart from a real season 0.
    QCOMPARE(title(1).seasonNumber, -1);
    QCOMPARE(title(1).id, 8);
    QCOMPARE(title(1).kind, TitleKind::Series);
}

void TestTitleLists::qmlElementWatchesOnlyItsCategory()
{
    m_server->answer("/api/get/mobile/movies/horror", page(1, 2, 30, movies(3)));
    // The engine is declared first, so it is destroyed last, after the component and the object
    // made from it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The extra property is bound to count, so it reaches 3 only if the model signals that count
    // has changed, not merely if the getter is right.
    component.setData("import Zentri\nTitleList { category: MovieCategory.Horror; property int rows: count }", QUrl());
    std::unique_ptr<QObject> list(component.create());
    QVERIFY2(list, qPrintable(component.errorString()));
    QTRY_COMPARE(list->property("rows").toInt(), 3);
    // The default category was never asked for: the element waits until QML has set it.
    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(m_server->lastRequest().path, "/api/get/mobile/movies/horror");
    // Called by name, as QML would, so it fails if the method is no longer invokable.
    QVERIFY(QMetaObject::invokeMethod(list.get(), "fetchMore"));
    QTRY_COMPARE(m_server->requestCount(), 2);
    QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), "2");
}

// A core application without a GUI is enough, since even the QML case creates no visual item.
QTEST_GUILESS_MAIN(TestTitleLists)
#include "tst_title_lists.moc"
