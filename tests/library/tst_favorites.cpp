/*
 * Drives the favourite flag and the favourites list through one ApplicationContext whose requests
 * go to a local fixture server. A test sets an answer for a path, creates a FavoriteStatus or
 * FavoriteTitleList, lets the QTRY_ macros run the event loop until the state settles, then checks
 * it and the requests the server recorded. Watchers of the same title share an entry in a family,
 * and the entry goes away with its last watcher. Server and context outlive the single tests, so
 * init() signs in and resets the counters, and cleanup() demands that no entry is left.
 */
#include "account/CurrentUser.h"
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "library/FavoriteLists.h"
#include "library/FavoriteStatus.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

// The favourite flag per title and the favourite lists, over real HTTP to a fixture server.
namespace {

// These carry the /api prefix that initTestCase() also puts into the base URL, because
// requestsTo() compares the whole path.
const QString kMovieCheck = QStringLiteral("/api/pro/mobile/movies/checkFav");
const QString kMovieToggle = QStringLiteral("/api/pro/mobile/movies/saveOrRemoveFav");
const QString kSeriesCheck = QStringLiteral("/api/pro/mobile/series/checkFav");
const QString kSeriesToggle = QStringLiteral("/api/pro/mobile/series/saveOrRemoveFav");
const QString kFavoriteMovies = QStringLiteral("/api/get/fav/movies");

QByteArray simple(bool success, const QString &message)
{
    return QJsonDocument(QJsonObject { { "success", success }, { "message", message } }).toJson(QJsonDocument::Compact);
}

// The total is the size of this page, not of the whole list: moviePage(1, 2, { 4, 3 }) reports 2
// although a second page follows.
QByteArray moviePage(qint64 current, qint64 last, const QList<qint64> &ids)
{
    QJsonArray data;
    for (const qint64 id : ids)
        data.append(QJsonObject { { "id", id }, { "movietitle", QStringLiteral("Movie %1").arg(id) },
            { "movieyear", "2024" }, { "image", QStringLiteral("http://127.0.0.1/p/%1.png").arg(id) } });
    return QJsonDocument(QJsonObject { { "current_page", current }, { "data", data }, { "last_page", last },
                             { "total", qint64(ids.size()) } })
        .toJson(QJsonDocument::Compact);
}

int requestsTo(const FixtureServer &server, const QString &path)
{
    int count = 0;
    for (const FixtureServer::Request &request : server.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

} // namespace

class TestFavorites : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server, so it is destroyed first and its client never outlives the server
    // it talks to.
    std::unique_ptr<ApplicationContext> m_context;
    // Requests ended since init(). It lets a test wait for the end of an exchange that changes no
    // visible state.
    int m_ended = 0;

    // Kept apart from signIn() so that a test can have a user without a stored token.
    void setUser()
    {
        User user;
        user.id = 1;
        user.email = QStringLiteral("viewer@example.com");
        m_context->currentUser()->setUser(user);
    }
    // The token is written before the user is set: a watched list starts as soon as a user
    // appears, and without a token it would end at once and empty.
    void signIn()
    {
        TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("t0ken"));
        setUser();
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_server = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
        connect(&m_context->apiService()->client(), &HttpClient::requestEnded, this, [this] { ++m_ended; });
    }
    // Runs before each data row as well. The counters are reset after signing in, so a request
    // recorded by then is not charged to the test.
    void init()
    {
        signIn();
        m_server->clearRequests();
        m_ended = 0;
    }
    void cleanup()
    {
        // Objects waiting in deleteLater() are destroyed here, before the live counts are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(favoriteFamily().liveCount(), 0);
        QCOMPARE(favoriteSeriesFamily().liveCount(), 0);
        QCOMPARE(favoriteMoviesFamily().liveCount(), 0);
    }

    void watchersShareOneCheck_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("favorite");

        QTest::newRow("movie, exists") << false << kMovieCheck << simple(true, "Favorite exists") << true;
        QTest::newRow("movie, not found") << false << kMovieCheck << simple(true, "Favorite not found") << false;
        QTest::newRow("series, exists") << true << kSeriesCheck << simple(true, "Favorite exists") << true;
        // Only the text counts: success alone does not make a favourite.
        QTest::newRow("series, other text") << true << kSeriesCheck << simple(true, "OK") << false;
    }
    void watchersShareOneCheck()
    {
        QFETCH(bool, series);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(bool, favorite);

        m_server->answer(path, answer);
        auto first = std::make_unique<FavoriteStatus>(42, series, nullptr);
        auto second = std::make_unique<FavoriteStatus>(42, series, nullptr);
        // Read before the event loop has turned, so the loading state must be set by the time the
        // constructor returns.
        QVERIFY(first->isLoading());
        QTRY_VERIFY(!first->isLoading());
        QCOMPARE(first->isFavorite(), favorite);
        QCOMPARE(second->isFavorite(), favorite);
        QCOMPARE(m_server->requestCount(), 1);
        const FixtureServer::Request sent = m_server->lastRequest();
        QCOMPARE(sent.header("authorization"), "Bearer t0ken");
        QCOMPARE(sent.form().queryItemValue("id"), "42");

        FavoriteFamily &family = series ? favoriteSeriesFamily() : favoriteFamily();
        first.reset();
        QVERIFY(family.find(42)); // the other screen still shows it
        second.reset();
        // The last watcher takes the entry with it at once; no event loop turn lies between the
        // reset and this lookup.
        QVERIFY(!family.find(42));
        // A later screen asks the service again.
        FavoriteStatus again(42, series, nullptr);
        QTRY_COMPARE(m_server->requestCount(), 2);
    }

    void lateAnswerAfterReleaseIsDropped()
    {
        FixtureServer::Answer slow(200, simple(true, "Favorite exists"));
        slow.silenceMs = 300;
        m_server->answer(kMovieCheck, slow);
        auto status = std::make_unique<FavoriteStatus>(7, false, nullptr);
        // The QPointer does not own the flag, so status stays its only watcher, and it becomes
        // null when the flag is destroyed.
        QPointer<FavoriteFlag> released = favoriteFamily().find(7).get();
        int changesAfterRelease = 0;
        connect(released, &FavoriteFlag::stateChanged, this, [&] { ++changesAfterRelease; });
        // Release only after the server has the request; otherwise there might be no late answer
        // to drop.
        QTRY_COMPARE(m_server->requestCount(), 1);
        status.reset();

        QTRY_COMPARE(m_ended, 1);
        // Longer than the 300 ms the server stays silent, so an answer that still got through
        // would have been counted by now.
        QTest::qWait(400);
        QCOMPARE(changesAfterRelease, 0);
        QTRY_VERIFY(!released);
    }

    void doubleToggleSendsOneRequestAndEndsAsTheServiceSays_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("movie") << false << kMovieCheck << kMovieToggle;
        QTest::newRow("series") << true << kSeriesCheck << kSeriesToggle;
    }
    // The 200 ms of silence keep the first toggle open while the second call comes in. That call
    // must be ignored, not queued: a queued one would send a second request after the first had
    // ended.
    void doubleToggleSendsOneRequestAndEndsAsTheServiceSays()
    {
        QFETCH(bool, series);
        QFETCH(QString, check);
        QFETCH(QString, toggle);

        m_server->answer(check, simple(true, "Favorite not found"));
        FixtureServer::Answer slow(200, simple(true, "Added to favorites"));
        slow.silenceMs = 200;
        m_server->answer(toggle, slow);
        FavoriteStatus status(5, series, nullptr);
        QTRY_VERIFY(!status.isLoading());
        status.toggle();
        QVERIFY(status.isLoading());
        QTRY_COMPARE(requestsTo(*m_server, toggle), 1);
        status.toggle(); // the second tap, while the service works on the first
        QTRY_VERIFY(!status.isLoading());
        QVERIFY(status.isFavorite());
        // Time for a held back second toggle to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(requestsTo(*m_server, toggle), 1);

        // The service's answer is the flag, whatever the client thought before.
        m_server->answer(toggle, simple(true, "Still there"));
        status.toggle();
        QTRY_VERIFY(!status.isLoading());
        // The flag was already true and this text does not turn it off. A client that simply
        // flipped its own copy would show false here.
        QVERIFY(status.isFavorite());
        QCOMPARE(requestsTo(*m_server, toggle), 2);
        QCOMPARE(status.error(), QString());
    }

    void failedToggleKeepsTheFlagReportsOnceAndChecksAgain()
    {
        m_server->answer(kMovieCheck, simple(true, "Favorite exists"));
        m_server->answer(kMovieToggle, R"({"message":"busy"})", 500);
        FavoriteStatus status(9, false, nullptr);
        QTRY_VERIFY(!status.isLoading());
        QVERIFY(status.isFavorite());

        // As the movie screen does: show a settled error once, then clear it.
        QStringList shown;
        bool flagLost = false;
        connect(&status, &FavoriteStatus::statusChanged, this, [&] {
            // Latched, because a flag that dropped briefly and came back would pass the check at
            // the end.
            flagLost = flagLost || !status.isFavorite();
            if (!status.error().isEmpty() && !status.isLoading()) {
                shown << status.error();
                // Called from inside the statusChanged handler. If clearing signals again, the
                // test for an empty error stops the handler from recording the text twice.
                status.clearError();
            }
        });
        status.toggle();
        QTRY_COMPARE(requestsTo(*m_server, kMovieCheck), 2); // asked again after the failure
        QTRY_VERIFY(!status.isLoading());
        // One entry, with the client's general text and not the "busy" of the answer.
        QCOMPARE(shown, QStringList { "An error occurred. Please try again." });
        QVERIFY(status.isFavorite());
        QVERIFY(!flagLost);

        // A check that fails leaves the flag as it was and says why.
        m_server->answer(kMovieCheck, "", 503);
        // A different id from the status above, which is still alive: the same id would share its
        // entry, and no new check would meet the 503.
        FavoriteStatus other(10, false, nullptr);
        QTRY_VERIFY(!other.isLoading());
        QVERIFY(!other.isFavorite());
        QVERIFY(other.error().contains("503"));
    }

    void signedOutSendsNothing()
    {
        TokenStoreSync::remove(*m_context->tokenStore());
        m_context->currentUser()->clear();
        FavoriteStatus status(11, false, nullptr);
        QTRY_VERIFY(!status.isLoading());
        QVERIFY(!status.isFavorite());
        status.toggle();
        QTRY_COMPARE(status.error(), "Please log in to add favorites.");
        QVERIFY(!status.isLoading());

        // Nobody signed in: the row holds no list.
        auto list = FavoriteTitleList::watching(TitleKind::Movie);
        // The list's entry is looked up with a default key, and it exists only while a user is
        // signed in.
        QVERIFY(!favoriteMoviesFamily().find({}));
        QCOMPARE(list->count(), 0);
        QVERIFY(!list->loading());
        // A user without a stored token: the list ends at once, empty, complete and without error.
        setUser();
        // The list created while signed out picks up its entry inside setUser(), without being
        // created again.
        QVERIFY(favoriteMoviesFamily().find({}));
        QTRY_VERIFY(!list->loading());
        QVERIFY(!list->hasMore());
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->error(), QString());
        // Covers the whole test: the flag, the toggle and the list each ended without a request.
        QCOMPARE(m_server->requestCount(), 0);
    }

    void listPagesAndReloadsAfterAToggle()
    {
        m_server->answer(kFavoriteMovies, moviePage(1, 2, { 4, 3 }));
        m_server->answer(kMovieCheck, simple(true, "Favorite not found"));
        m_server->answer(kMovieToggle, simple(true, "Added to favorites"));
        auto list = FavoriteTitleList::watching(TitleKind::Movie);
        // Attached before the first page arrives, so the inserts, the reload and the clearing are
        // all checked for consistent model signals.
        QAbstractItemModelTester tester(list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(list->count(), 2);
        QVERIFY(list->hasMore());
        FixtureServer::Request sent = m_server->lastRequest();
        QCOMPARE(sent.header("authorization"), "Bearer t0ken");
        QCOMPARE(sent.query.queryItemValue("page"), "1");

        // The server answers by path and not by page number, so the next page has to be set before
        // fetchMore() asks for it.
        m_server->answer(kFavoriteMovies, moviePage(2, 2, { 2 }));
        list->fetchMore();
        QTRY_COMPARE(list->count(), 3);
        QVERIFY(!list->hasMore());

        // Toggled on a detail screen: the list starts again from page 1 with the new favourite.
        m_server->answer(kFavoriteMovies, moviePage(1, 1, { 5, 4, 3, 2 }));
        {
            FavoriteStatus detail(5, false, nullptr);
            QTRY_VERIFY(!detail.isLoading());
            detail.toggle();
            QTRY_VERIFY(detail.isFavorite());
        }
        // Four rows are the new page alone; appended to the three old rows it would have made
        // seven.
        QTRY_COMPARE(list->count(), 4);
        QCOMPARE(list->data(list->index(0), TitleListModel::TitleIdRole).toLongLong(), 5);
        QCOMPARE(m_server->lastRequest().query.queryItemValue("page"), "1");
        QCOMPARE(list->total(), 4);

        // Signing out lets go of the list; the next user starts from nothing.
        m_context->currentUser()->clear();
        QCOMPARE(list->count(), 0);
        QVERIFY(!favoriteMoviesFamily().find({}));

        // A failed page keeps the rows and is asked again by the next trigger.
        signIn();
        // Signing in gave the old list an entry again. Releasing it makes the list created below
        // start a load of its own, which meets the 500.
        list.reset();
        m_server->answer(kFavoriteMovies, "", 500);
        list = FavoriteTitleList::watching(TitleKind::Movie);
        QTRY_VERIFY(!list->error().isEmpty());
        QVERIFY(!list->loading());
        QVERIFY(list->hasMore());
    }
};

// No GUI application is needed. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestFavorites)
#include "tst_favorites.moc"
