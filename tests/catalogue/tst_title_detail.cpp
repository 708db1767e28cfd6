/*
 * Runs the title detail, related-title and cast entries against two local HTTP servers, one
 * standing in for the catalogue service and one for the movie database with its images. A single
 * context, built from settings that point at both servers, lives for the whole run, while each
 * case sets canned answers, creates entries and then checks both what they show and which requests
 * the servers recorded. Answers have to be set before an entry is completed, because completing it
 * with usable properties starts the request. Entries with the same key share a holder, so a case
 * must release its entries before the next one counts requests.
 */
#include "app/ApplicationContext.h"
#include "catalogue/DetailFamilies.h"
#include "catalogue/TitleEntries.h"
#include "data/remote/HttpClient.h"
#include "data/views/TitleView.h"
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
    std::unique_ptr<FixtureServer> m_tmdb;
    std::unique_ptr<ApplicationContext> m_context;

    // An entry set up as QML does: its properties first, then watching.
    template <typename Entry> static std::unique_ptr<Entry> entry(const std::function<void(Entry &)> &setUp)
    {
        // Walks through the parser-status calls in the order the QML engine makes them, so the
        // entry first acts on the values given by setUp rather than on its defaults.
        auto e = std::make_unique<Entry>();
        e->classBegin();
        setUp(*e);
        e->componentComplete();
        return e;
    }
    // `id` as QML hands it over: whatever the binding gave.
    static std::unique_ptr<TitleDetail> detail(TitleKind::Value kind, const QVariant &id)
    {
        // The id goes in through the property system as a QVariant, not through a typed setter, so
        // that text, fractions and NaN reach the entry's own checking.
        return entry<TitleDetail>([&](TitleDetail &e) {
            e.setKind(kind);
            e.setProperty("titleId", id);
        });
    }
    static std::unique_ptr<RelatedTitles> relatedMovies(const QString &genres)
    {
        // The kind is left at its default, which the cases below rely on being the movie one: the
        // expected paths all contain related/movie.
        return entry<RelatedTitles>([&](RelatedTitles &e) { e.setGenres(genres); });
    }
    static std::unique_ptr<TitleCast> cast(TitleKind::Value kind, const QString &name, const QString &year)
    {
        return entry<TitleCast>([&](TitleCast &e) {
            e.setKind(kind);
            e.setName(name);
            e.setYear(year);
        });
    }
    static QByteArray movieJson(int id, const QString &title)
    {
        // The title is pasted in without JSON escaping, so it must not contain quotes or
        // backslashes. It is substituted last, so a percent sign in it cannot be taken for a
        // placeholder.
        return QStringLiteral(R"({"id":%1,"movietitle":"%2","movieyear":"2020","image":"x"})")
            .arg(id)
            .arg(title)
            .toUtf8();
    }
    int requestsTo(const FixtureServer &server, const QString &path) const
    {
        int n = 0;
        // The comparison adds 1 or 0 for each recorded request. Only the path has to match, so a
        // query string makes no difference.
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
    // The base address ends in /api, which is why the service paths in the cases start with it.
    DeploymentSettings settings = TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString());
    // API calls and images share one origin here, so a photo address can be checked against
    // m_tmdb->url().
    settings.tmdbApiOrigin = m_tmdb->url();
    settings.tmdbImageOrigin = m_tmdb->url();
    m_context = std::make_unique<ApplicationContext>(settings);
}

void TestTitleDetail::cleanupTestCase()
{
    // The context goes before the servers its HTTP client talks to.
    m_context.reset();
    m_service.reset();
    m_tmdb.reset();
}

void TestTitleDetail::init()
{
    // Holders retired by the previous case are deleted on the next event-loop turn.
    QTRY_COMPARE(movieDetailFamily().liveCount(), 0);
    // Clearing comes after the wait, so each case counts its own requests from zero.
    m_service->clearRequests();
    m_tmdb->clearRequests();
}

void TestTitleDetail::sameIdSharesOneHolderAndOneRequest()
{
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/7"), movieJson(7, QStringLiteral("Seven")));
    auto first = detail(TitleKind::Movie, 7);
    auto second = detail(TitleKind::Movie, 7);
    QTRY_VERIFY(first->hasValue());
    // A plain check without waiting is enough: both entries read the same holder, so the value
    // reaches them together.
    QVERIFY(second->hasValue());
    QCOMPARE(second->detail().title.name, QStringLiteral("Seven"));
    QCOMPARE(movieDetailFamily().liveCount(), 1);
    QCOMPARE(requestsTo(*m_service, QStringLiteral("/api/get/mobile/single/movie/7")), 1);

    // A key that QML hands over as a whole double is the same id.
    auto third = detail(TitleKind::Movie, 7.0);
    // The value is there as soon as the entry is complete, because the holder was already loaded.
    // A key of 7.0 treated as different from 7 would have made a second holder and a second
    // request.
    QVERIFY(third->hasValue());
    QCOMPARE(movieDetailFamily().liveCount(), 1);
}

void TestTitleDetail::invalidIdsFailWithoutARequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("error");
    const QString movie = QStringLiteral("Invalid Movie ID");
    // A usable id is a whole number above zero. The value 1.5 must be refused, not cut down to 1,
    // which would show another title.
    QTest::newRow("zero") << int(TitleKind::Movie) << QVariant(0) << movie;
    QTest::newRow("fraction") << int(TitleKind::Movie) << QVariant(1.5) << movie;
    QTest::newRow("text") << int(TitleKind::Movie) << QVariant(QStringLiteral("abc")) << movie;
    QTest::newRow("negative") << int(TitleKind::Movie) << QVariant(-4) << movie;
    QTest::newRow("not a number") << int(TitleKind::Movie) << QVariant(qQNaN()) << movie;
    QTest::newRow("series zero") << int(TitleKind::Series) << QVariant(0) << QStringLiteral("Invalid Series ID");
}

void TestTitleDetail::invalidIdsFailWithoutARequest()
{
    QFETCH(int, kind);
    QFETCH(QVariant, key);
    QFETCH(QString, error);
    auto e = detail(TitleKind::Value(kind), key);
    // The failure is set while the entry is being completed, so no event-loop turn is needed
    // before reading it.
    QVERIFY(!e->loading());
    QCOMPARE(e->error(), error);
    QCOMPARE(e->errorMessage(), error);
    // Gives a request sent by mistake time to reach the server; without the pause a count of zero
    // would prove little.
    QTest::qWait(50);
    QCOMPARE(m_service->requestCount(), 0);
}

void TestTitleDetail::retryReloadsOnlyItsOwnId()
{
    const QString failing = QStringLiteral("/api/get/mobile/single/movie/11");
    const QString fine = QStringLiteral("/api/get/mobile/single/movie/12");
    m_service->answer(failing, R"({"message":"busy"})", 500);
    m_service->answer(fine, movieJson(12, QStringLiteral("Twelve")));
    auto broken = detail(TitleKind::Movie, 11);
    auto shown = detail(TitleKind::Movie, 12);
    auto alsoBroken = detail(TitleKind::Movie, 11);
    QTRY_VERIFY(broken->error().size() > 0);
    QTRY_VERIFY(shown->hasValue());

    // The good answer replaces the failing one before reload(), which starts the request at once.
    m_service->answer(failing, movieJson(11, QStringLiteral("Eleven")));
    broken->reload();
    QVERIFY(broken->loading());
    QVERIFY(alsoBroken->loading()); // the same holder
    QTRY_VERIFY(broken->hasValue());
    QVERIFY(alsoBroken->hasValue());
    QCOMPARE(broken->error(), QString());
    // Id 11 was asked for twice, once at first and once for the retry, although two entries watch
    // it. Id 12 stays at one request, so the retry did not touch its holder.
    QCOMPARE(requestsTo(*m_service, failing), 2);
    QCOMPARE(requestsTo(*m_service, fine), 1);
}

void TestTitleDetail::lateAnswerIsDroppedAfterRelease()
{
    FixtureServer::Answer slow(200, movieJson(21, QStringLiteral("Late")));
    // The server stays quiet for 300 ms, which leaves room to release the entry while its request
    // is still open.
    slow.silenceMs = 300;
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/21"), slow);
    auto e = detail(TitleKind::Movie, 21);
    // The QPointer only observes. The watcher returned by find() is gone at the end of this
    // statement, so the entry remains the sole owner and its release can delete the holder.
    QPointer<SharedValueBase> holder = movieDetailFamily().find(21).get();
    QVERIFY(holder);
    int changes = 0;
    connect(holder, &SharedValueBase::changed, this, [&] { ++changes; });
    // The spy is attached before the release, so the end of the request cannot slip past it.
    QSignalSpy ended(m_context->httpClient(), &HttpClient::requestEnded);

    e.reset(); // the screen closed
    QTRY_VERIFY(!holder);
    QTRY_VERIFY(ended.count() >= 1);
    QCOMPARE(changes, 0);

    // The next screen starts from nothing.
    m_service->answer(QStringLiteral("/api/get/mobile/single/movie/21"), movieJson(21, QStringLiteral("Fresh")));
    auto again = detail(TitleKind::Movie, 21);
    // Still loading right after creation means that nothing of the first load was kept for this
    // id.
    QVERIFY(again->loading());
    QTRY_COMPARE(again->detail().title.name, QStringLiteral("Fresh"));
}

void TestTitleDetail::relatedMoviesAskForTheFirstGenreAsOneSegment_data()
{
    QTest::addColumn<QString>("genres");
    QTest::addColumn<QString>("target"); // empty: no request
    // The genre list is split at commas and only the first piece is used, trimmed: " Action ,
    // Drama" gives Action.
    QTest::newRow("first of several, trimmed") << " Action , Drama"
                                               << "/api/get/mobile/related/movie/Action";
    // The slash is sent as %2F. Left as it is, it would split the genre into two path segments and
    // address something else.
    QTest::newRow("slash stays in the segment") << "Sci-Fi/Fantasy, Drama"
                                                << "/api/get/mobile/related/movie/Sci-Fi%2FFantasy";
    // Each of the three code points takes three bytes in UTF-8, hence nine percent escapes.
    QTest::newRow("burmese") << "ဟာသ,Drama"
                             << "/api/get/mobile/related/movie/%E1%80%9F%E1%80%AC%E1%80%9E";
    // The first piece is blank after trimming, and the search does not move on to Drama: the list
    // ends empty, with no error and no request.
    QTest::newRow("blank first piece") << " , Drama"
                                       << "";
    QTest::newRow("absent") << ""
                            << "";
}

void TestTitleDetail::relatedMoviesAskForTheFirstGenreAsOneSegment()
{
    QFETCH(QString, genres);
    QFETCH(QString, target);
    // Whatever path is asked for gets one title, so an empty result can only mean that nothing was
    // asked.
    m_service->answerOthers(FixtureServer::Answer(200, "[" + movieJson(5, QStringLiteral("Five")) + "]"));
    auto e = relatedMovies(genres);
    QTRY_VERIFY(!e->loading());
    QCOMPARE(e->error(), QString());
    if (target.isEmpty()) {
        QCOMPARE(e->titles().size(), 0);
        QCOMPARE(m_service->requestCount(), 0);
    } else {
        QCOMPARE(e->titles().size(), 1);
        // The raw target is compared, not the path, so that the percent escapes themselves are
        // checked.
        QCOMPARE(m_service->lastRequest().target, target);
    }
    // The catch-all answer outlives the case, so a 404 is put back for those that follow.
    m_service->answerOthers(FixtureServer::Answer(404, {}, "text/plain"));
}

// The service lists a title among its own relatives; the screen's title is left out, and a
// second screen sharing the list keeps its own exclusion.
void TestTitleDetail::relatedListsLeaveOutTheTitleItself()
{
    m_service->answerOthers(FixtureServer::Answer(200,
        "[" + movieJson(5, QStringLiteral("Five")) + "," + movieJson(6, QStringLiteral("Six")) + ","
            + movieJson(7, QStringLiteral("Seven")) + "]"));
    auto own = relatedMovies(QStringLiteral("Action"));
    auto other = relatedMovies(QStringLiteral("Action"));
    // The exclusion is set after the entries are complete. It filters what each entry shows, not
    // the shared list, so it needs no new request.
    own->setLeaveOut(6);
    other->setLeaveOut(7);
    QTRY_VERIFY(own->hasValue());
    const auto ids = [](const RelatedTitles &e) {
        QList<qint64> found;
        for (const TitleView &title : e.titles())
            found << title.id;
        return found;
    };
    // From 5, 6 and 7 this entry drops 6 and the other drops 7, while both read one loaded list.
    QCOMPARE(ids(*own), (QList<qint64> { 5, 7 }));
    QCOMPARE(ids(*other), (QList<qint64> { 5, 6 }));
    QCOMPARE(m_service->requestCount(), 1);
    m_service->answerOthers(FixtureServer::Answer(404, {}, "text/plain"));
}

void TestTitleDetail::movieCastSearchesThenReadsCredits()
{
    m_tmdb->answer(
        QStringLiteral("/3/search/movie"), R"({"results":[{"id":77,"title":"Dune"},{"id":78,"title":"x"}]})");
    // Credits are prepared for id 77 alone, so getting two people shows that the search result 77
    // was carried into the second request.
    m_tmdb->answer(QStringLiteral("/3/movie/77/credits"),
        R"({"cast":[{"id":1,"name":"Ann","character":"Lead","profile_path":"/a.png"},{"id":2,"name":"Bo"}]})");
    auto e = cast(TitleKind::Movie, QStringLiteral("Dune"), QStringLiteral("2021"));
    QTRY_VERIFY(e->hasValue());
    const QList<CastMember> people = e->people();
    QCOMPARE(people.size(), 2);
    QCOMPARE(people[0].name, QStringLiteral("Ann"));
    QCOMPARE(people[0].character, QStringLiteral("Lead"));
    // The photo address is the image origin, then /t/p/w200, then the profile path. A member
    // without a profile path gets an empty string instead of a bare prefix that would load
    // nothing.
    QCOMPARE(people[0].photo, m_tmdb->url(QStringLiteral("/t/p/w200/a.png")).toString());
    QCOMPARE(people[1].photo, QString());
    QCOMPARE(m_tmdb->requests().first().query.queryItemValue("year"), QStringLiteral("2021"));

    // A year that is not a whole number fails the row without asking.
    m_tmdb->clearRequests();
    // The check happens before the search, so the error can be read at once.
    auto badYear = cast(TitleKind::Movie, QStringLiteral("Dune"), QStringLiteral("2021-22"));
    QCOMPARE(badYear->error(), QStringLiteral("Invalid movie year format."));
    QCOMPARE(m_tmdb->requestCount(), 0);
}

void TestTitleDetail::seriesCastFallsBackToTheTitleAlone()
{
    // The first search (with the year) finds nothing, the second (title only) finds the show.
    m_tmdb->answer(QStringLiteral("/3/search/tv"), R"({"results":[]})");
    m_tmdb->answer(QStringLiteral("/3/tv/9/credits"), R"({"cast":[{"id":3,"name":"Cy"}]})");
    auto e = cast(TitleKind::Series, QStringLiteral("Show"), QStringLiteral("2019"));
    QTRY_COMPARE(m_tmdb->requestCount(), 2);
    QVERIFY(m_tmdb->requests().at(0).query.hasQueryItem(QStringLiteral("first_air_date_year")));
    QVERIFY(!m_tmdb->requests().at(1).query.hasQueryItem(QStringLiteral("first_air_date_year")));
    QTRY_VERIFY(!e->loading());
    QCOMPARE(e->people().size(), 0); // nothing found either way

    // This forgets the recorded requests but not the answers: the credits for show 9 set above are
    // still needed below.
    m_tmdb->clearRequests();
    m_tmdb->answer(QStringLiteral("/3/search/tv"), R"({"results":[{"id":9,"name":"Show"}]})");
    // Unlike for a movie, a year that is not a number is no error for a series. The first search
    // simply goes out without the year filter.
    auto found = cast(TitleKind::Series, QStringLiteral("Show"), QStringLiteral("n/a"));
    QTRY_VERIFY(found->hasValue());
    QCOMPARE(found->people().size(), 1);
    QVERIFY(!m_tmdb->requests().at(0).query.hasQueryItem(QStringLiteral("first_air_date_year")));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestTitleDetail)
#include "tst_title_detail.moc"
