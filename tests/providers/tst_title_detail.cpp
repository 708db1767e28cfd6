/*
 * Exercises the entries behind the title screens, with one local server for the service and one
 * for TMDB. An entry gets a kind and a key and attaches to a holder shared by equal keys; the
 * cases watch loading, value and error on the entries and compare them with the requests the
 * servers logged. The servers and the context live for the whole run, so init waits until old
 * movie holders are gone and empties the logs before each case. Answers registered by a case
 * outlive it.
 */
#include "app/ApplicationContext.h"
#include "data/remote/HttpClient.h"
#include "providers/DetailFamilies.h"
#include "providers/TitleEntry.h"
#include "providers/TitleView.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QJSValue>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// The title screens' shared entries over real HTTP: one holder per key, a retry that reloads
// only its own id, answers dropped once nobody watches, and the chains behind related
// movies and casts.
class TestTitleDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void sameIdSharesOneHolderAndOneRequest();
    void invalidIdsFailWithoutARequest_data();
    void invalidIdsFailWithoutARequest();
    void retryReloadsOnlyItsOwnId();
    void lateAnswerIsDroppedAfterRelease();
    void relatedMoviesAskForTheFirstGenreAsOneSegment_data();
    void relatedMoviesAskForTheFirstGenreAsOneSegment();
    void relatedListsLeaveOutTheTitleItself();
    void movieCastSearchesThenReadsCredits();
    void seriesCastFallsBackToTheTitleAlone();

private:
    std::unique_ptr<FixtureServer> m_service;
    // Plays TMDB for both the API and the images.
    std::unique_ptr<FixtureServer> m_tmdb;
    std::unique_ptr<ApplicationContext> m_context;

    // Setting the key attaches the entry at once: on return it is already loading, failed or
    // filled, and several cases check that without waiting. Destroying the entry gives up its
    // share of the holder.
    static std::unique_ptr<TitleEntry> entry(TitleEntry::Kind kind, const QVariant &key)
    {
        auto e = std::make_unique<TitleEntry>();
        e->setKind(kind);
        e->setKey(key);
        return e;
    }
    // The title goes into the JSON unescaped, so it must not contain quotes or backslashes.
    static QByteArray movieJson(int id, const QString &title)
    {
        return QStringLiteral(R"({"id":%1,"movietitle":"%2","movieyear":"2020","image":"x"})")
            .arg(id)
            .arg(title)
            .toUtf8();
    }
    // Compares the whole path and ignores the query; each match adds 1.
    int requestsTo(const FixtureServer &server, const QString &path) const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == path;
        return n;
    }
};

void TestTitleDetail::initTestCase()
{
    TestEnvironment::isolate();
    m_service = std::make_unique<FixtureServer>();
    m_tmdb = std::make_unique<FixtureServer>();
    DeploymentSettings settings = TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString());
    // Both origins lead to the same server, so the expected photo address can be built from its
    // url().
    settings.tmdbApiOrigin = m_tmdb->url();
    settings.tmdbImageOrigin = m_tmdb->url();
    m_context = std::make_unique<ApplicationContext>(settings);
}

void TestTitleDetail::cleanupTestCase()
{
    // The context goes first, because its client may still talk to the servers.
    m_context.reset();
    m_service.reset();
    m_tmdb.reset();
}

void TestTitleDetail::init()
{
    // Holders retired by the previous case are deleted on the next event-loop turn.
    QTRY_COMPARE(movieDetailProvider().liveCount(), 0);
    // This empties the logs but keeps the registered answers: the series cast case relies on a
    // credits answer set before such a call.
    m_service->clearRequests();
    m_tmdb->clearRequests();
}

void TestTitleDetail::sameIdSharesOneHolderAndOneRequest()
{
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/7"), movieJson(7, QStringLiteral("Seven")));
    auto first = entry(TitleEntry::MovieDetail, 7);
    // Made before the event loop has run, so the first entry's load is still under way and the
    // second joins it.
    auto second = entry(TitleEntry::MovieDetail, 7);
    QTRY_VERIFY(first->hasValue());
    // Needs no wait of its own: both entries read the same holder, so they are filled together.
    QVERIFY(second->hasValue());
    QCOMPARE(second->detail().title.name, QStringLiteral("Seven"));
    QCOMPARE(movieDetailProvider().liveCount(), 1);
    QCOMPARE(requestsTo(*m_service, QStringLiteral("/api/get/mobile/single/movie/7")), 1);

    // A key that QML hands over as a whole double is the same id.
    auto third = entry(TitleEntry::MovieDetail, 7.0);
    // Filled at once, because 7.0 finds the holder that already has the value.
    QVERIFY(third->hasValue());
    QCOMPARE(movieDetailProvider().liveCount(), 1);
}

void TestTitleDetail::invalidIdsFailWithoutARequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("error");
    const QString movie = QStringLiteral("Invalid Movie ID");
    QTest::newRow("zero") << int(TitleEntry::MovieDetail) << QVariant(0) << movie;
    // Cutting off the fraction would turn 1.5 into the valid id 1, so the key must be refused
    // instead.
    QTest::newRow("fraction") << int(TitleEntry::MovieDetail) << QVariant(1.5) << movie;
    QTest::newRow("text") << int(TitleEntry::MovieDetail) << QVariant(QStringLiteral("abc")) << movie;
    QTest::newRow("negative") << int(TitleEntry::MovieDetail) << QVariant(-4) << movie;
    // Every ordered comparison with NaN is false, so a check like "id <= 0" alone would let it
    // through.
    QTest::newRow("not a number") << int(TitleEntry::MovieDetail) << QVariant(qQNaN()) << movie;
    QTest::newRow("series zero") << int(TitleEntry::SeriesDetail) << QVariant(0) << QStringLiteral("Invalid Series ID");
}

void TestTitleDetail::invalidIdsFailWithoutARequest()
{
    QFETCH(int, kind);
    QFETCH(QVariant, key);
    QFETCH(QString, error);
    auto e = entry(TitleEntry::Kind(kind), key);
    // An invalid key fails while it is being set and never shows a loading state.
    QVERIFY(!e->loading());
    QCOMPARE(e->error(), error);
    QCOMPARE(e->errorMessage(), error);
    // Gives a wrongly sent request time to arrive; without the wait the count of 0 would prove
    // nothing.
    QTest::qWait(50);
    QCOMPARE(m_service->requestCount(), 0);
}

void TestTitleDetail::retryReloadsOnlyItsOwnId()
{
    const QString failing = QStringLiteral("/api/get/mobile/single/movie/11");
    const QString fine = QStringLiteral("/api/get/mobile/single/movie/12");
    m_service->answer(failing, R"({"message":"busy"})", 500);
    m_service->answer(fine, movieJson(12, QStringLiteral("Twelve")));
    auto broken = entry(TitleEntry::MovieDetail, 11);
    auto shown = entry(TitleEntry::MovieDetail, 12);
    auto alsoBroken = entry(TitleEntry::MovieDetail, 11);
    // Both ids must have settled before the retry, or the counts below could mix first loads with
    // reloads.
    QTRY_VERIFY(broken->error().size() > 0);
    QTRY_VERIFY(shown->hasValue());

    // The good answer replaces the failing one before the reload, so the second request already
    // gets it.
    m_service->answer(failing, movieJson(11, QStringLiteral("Eleven")));
    broken->reload();
    QVERIFY(broken->loading());
    QVERIFY(alsoBroken->loading()); // the same holder
    QTRY_VERIFY(broken->hasValue());
    QVERIFY(alsoBroken->hasValue());
    QCOMPARE(broken->error(), QString());
    // Two entries watch this id, yet there are two requests and not four: the failed load and one
    // retry.
    QCOMPARE(requestsTo(*m_service, failing), 2);
    QCOMPARE(requestsTo(*m_service, fine), 1);
}

void TestTitleDetail::lateAnswerIsDroppedAfterRelease()
{
    FixtureServer::Answer slow(200, movieJson(21, QStringLiteral("Late")));
    // Keeps the request open for 300 ms, long enough to release the entry before the answer
    // arrives.
    slow.silenceMs = 300;
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/21"), slow);
    auto e = entry(TitleEntry::MovieDetail, 21);
    // A QPointer watches without owning, so the entry stays the one that keeps the holder alive
    // and the pointer turns null when it is deleted.
    QPointer<SharedValue> holder = movieDetailProvider().find(21).get();
    QVERIFY(holder);
    int changes = 0;
    connect(holder, &SharedValue::changed, this, [&] { ++changes; });
    QSignalSpy ended(m_context->httpClient(), &HttpClient::requestEnded);

    e.reset(); // the screen closed
    // Retired holders are deleted on a later turn of the event loop, so this cannot be checked
    // right after the reset.
    QTRY_VERIFY(!holder);
    // Waits until the client is done with the request; only then does a change count of 0 mean
    // that nothing was delivered late.
    QTRY_VERIFY(ended.count() >= 1);
    QCOMPARE(changes, 0);

    // The next screen starts from nothing.
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/21"), movieJson(21, QStringLiteral("Fresh")));
    auto again = entry(TitleEntry::MovieDetail, 21);
    // Loading again, instead of showing "Late", proves that the dropped answer was not kept.
    QVERIFY(again->loading());
    QTRY_COMPARE(again->detail().title.name, QStringLiteral("Fresh"));
}

void TestTitleDetail::relatedMoviesAskForTheFirstGenreAsOneSegment_data()
{
    QTest::addColumn<QString>("genres");
    QTest::addColumn<QString>("target"); // empty: no request
    // The text is cut at the comma and the piece trimmed: " Action , Drama" gives " Action " and
    // then "Action".
    QTest::newRow("first of several, trimmed") << " Action , Drama"
                                               << "/api/get/mobile/related/movie/Action";
    QTest::newRow("slash stays in the segment") << "Sci-Fi/Fantasy, Drama"
                                                << "/api/get/mobile/related/movie/Sci-Fi%2FFantasy";
    // Each of the three characters takes three bytes in UTF-8, which makes nine escapes.
    QTest::newRow("burmese") << "ဟာသ,Drama"
                             << "/api/get/mobile/related/movie/%E1%80%9F%E1%80%AC%E1%80%9E";
    // A blank first genre does not fall back to the second one; it means no request at all.
    QTest::newRow("blank first piece") << " , Drama"
                                       << "";
    QTest::newRow("absent") << ""
                            << "";
}

void TestTitleDetail::relatedMoviesAskForTheFirstGenreAsOneSegment()
{
    QFETCH(QString, genres);
    QFETCH(QString, target);
    // Answers whatever path is asked, so a wrongly built one shows up in the comparison of targets
    // and not as a 404.
    m_service->answerOthers(FixtureServer::Answer(200, "[" + movieJson(5, QStringLiteral("Five")) + "]"));
    auto e = entry(TitleEntry::RelatedMovies, genres);
    QTRY_VERIFY(!e->loading());
    QCOMPARE(e->error(), QString());
    if (target.isEmpty()) {
        QCOMPARE(e->value().toList().size(), 0);
        QCOMPARE(m_service->requestCount(), 0);
    } else {
        QCOMPARE(e->value().toList().size(), 1);
        // The target keeps the percent escapes, which tell a slash inside the segment (%2F) from a
        // path separator.
        QCOMPARE(m_service->lastRequest().target, target);
    }
    // Puts the 404 back by hand, since the server is shared and init does not reset its answers.
    m_service->answerOthers(FixtureServer::Answer(404, {}, "text/plain"));
}

// The service lists a title among its own relatives; the screen's title is left out, and a
// second screen sharing the list keeps its own exclusion.
void TestTitleDetail::relatedListsLeaveOutTheTitleItself()
{
    m_service->answerOthers(FixtureServer::Answer(200,
        "[" + movieJson(5, QStringLiteral("Five")) + "," + movieJson(6, QStringLiteral("Six")) + ","
            + movieJson(7, QStringLiteral("Seven")) + "]"));
    auto own = entry(TitleEntry::RelatedMovies, QStringLiteral("Action"));
    auto other = entry(TitleEntry::RelatedMovies, QStringLiteral("Action"));
    // The exclusion belongs to the entry and not to the shared list: from 5, 6 and 7, one entry
    // shows 5 and 7 while the other shows 5 and 6.
    own->setLeaveOut(6);
    other->setLeaveOut(7);
    QTRY_VERIFY(own->hasValue());
    const auto ids = [](const TitleEntry &e) {
        QList<qint64> found;
        for (const QVariant &title : e.value().toList())
            found << title.value<TitleView>().id;
        return found;
    };
    QCOMPARE(ids(*own), (QList<qint64> { 5, 7 }));
    QCOMPARE(ids(*other), (QList<qint64> { 5, 6 }));
    // Different exclusions must not split the list into two holders, so one request serves both
    // entries.
    QCOMPARE(m_service->requestCount(), 1);
    m_service->answerOthers(FixtureServer::Answer(404, {}, "text/plain"));
}

void TestTitleDetail::movieCastSearchesThenReadsCredits()
{
    // Two titles come back, but credits are registered for 77 alone, so the cast can only appear
    // if the entry picks "Dune".
    m_tmdb->answer(
        QStringLiteral("/3/search/movie"), R"({"results":[{"id":77,"title":"Dune"},{"id":78,"title":"x"}]})");
    m_tmdb->answer(QStringLiteral("/3/movie/77/credits"),
        R"({"cast":[{"id":1,"name":"Ann","character":"Lead","profile_path":"/a.png"},{"id":2,"name":"Bo"}]})");
    auto e = entry(TitleEntry::MovieCast, QVariantMap { { "title", "Dune" }, { "year", "2021" } });
    QTRY_VERIFY(e->hasValue());
    const QVariantList cast = e->value().toList();
    QCOMPARE(cast.size(), 2);
    // The photo address is the image origin, "/t/p/w200" and the profile path: "/a.png" ends up as
    // "/t/p/w200/a.png".
    QCOMPARE(cast[0].toMap().value("photo").toString(), m_tmdb->url(QStringLiteral("/t/p/w200/a.png")).toString());
    // A person without a profile path keeps the row and gets an empty photo.
    QCOMPARE(cast[1].toMap().value("photo").toString(), QString());
    QCOMPARE(m_tmdb->requests().first().query.queryItemValue("year"), QStringLiteral("2021"));

    // A year that is not a whole number fails the row without asking.
    m_tmdb->clearRequests();
    auto badYear = entry(TitleEntry::MovieCast, QVariantMap { { "title", "Dune" }, { "year", "2021-22" } });
    // The error is there without a wait, so the year is checked before any search starts.
    QCOMPARE(badYear->error(), QStringLiteral("Invalid movie year format."));
    QCOMPARE(m_tmdb->requestCount(), 0);
}

void TestTitleDetail::seriesCastFallsBackToTheTitleAlone()
{
    // The first search (with the year) finds nothing, the second (title only) finds the show.
    m_tmdb->answer(QStringLiteral("/3/search/tv"), R"({"results":[]})");
    m_tmdb->answer(QStringLiteral("/3/tv/9/credits"), R"({"cast":[{"id":3,"name":"Cy"}]})");
    auto e = entry(TitleEntry::SeriesCast, QVariantMap { { "title", "Show" }, { "year", "2019" } });
    // A usable year leads to two searches. Both get the same empty result here, so no credits are
    // asked for and the cast stays empty.
    QTRY_COMPARE(m_tmdb->requestCount(), 2);
    QVERIFY(m_tmdb->requests().at(0).query.hasQueryItem(QStringLiteral("first_air_date_year")));
    QVERIFY(!m_tmdb->requests().at(1).query.hasQueryItem(QStringLiteral("first_air_date_year")));
    QTRY_VERIFY(!e->loading());
    QCOMPARE(e->value().toList().size(), 0); // nothing found either way

    m_tmdb->clearRequests();
    m_tmdb->answer(QStringLiteral("/3/search/tv"), R"({"results":[{"id":9,"name":"Show"}]})");
    // Unlike a movie's, an unreadable series year is no error: the first search simply goes out
    // without a year and finds the show.
    auto found = entry(TitleEntry::SeriesCast, QVariantMap { { "title", "Show" }, { "year", "n/a" } });
    QTRY_VERIFY(found->hasValue());
    QCOMPARE(found->value().toList().size(), 1);
    QVERIFY(!m_tmdb->requests().at(0).query.hasQueryItem(QStringLiteral("first_air_date_year")));
}

QTEST_MAIN(TestTitleDetail)
#include "tst_title_detail.moc"
