/*
 * Checks the tutorial banners and the editor collections against a local HTTP server whose answers
 * are set by each test. Creating either object starts its request, and the test then lets events
 * run until the object has an answer or has failed. A successful banner list is kept for the whole
 * process and reused by later objects, so it is dropped before each test; collections are fetched
 * anew by reload().
 */
#include "app/ApplicationContext.h"
#include "catalogue/EditorCollections.h"
#include "catalogue/TutorialBanners.h"
#include "data/remote/ApiService.h"
#include "data/views/TitleView.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <memory>

namespace {

const QString kBanners = QStringLiteral("/api/v2/new/get/tutorial");
const QString kCollections = QStringLiteral("/api/get/collection");

// The J delimiter is needed because the text contains a bracket followed by a quote, which would
// end a plain raw string. The \/ pairs stay as written and are valid JSON escapes for a slash.
const QByteArray kTwoBanners = R"J([
  {"id":1,"images":"http:\/\/127.0.0.1\/b1.png","title":"One","link":"https:\/\/example.org\/a"},
  {"id":2,"images":"http:\/\/127.0.0.1\/b2.png","title":"Two","link":"javascript:alert(1)"}])J";

} // namespace

class TestHubValues : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<ApplicationContext> m_context;
    // Dereferences the shared context, so it may be used once initTestCase() has run.
    ApiService &api() const { return *m_context->apiService(); }

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_server = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
    }
    void init()
    {
        m_server->clearRequests();
        // The kept list belongs to no single object. Left in place, it would let a later test find
        // banners without sending a request.
        TutorialBanners::forgetKeptList();
    }

    void bannersLoadOncePerRun();
    void bannerFailureIsAskedAgain();
    void collectionsShowTheirEntries();
    void collectionsReloadReplaces();
};

void TestHubValues::bannersLoadOncePerRun()
{
    m_server->answer(kBanners, kTwoBanners);
    {
        TutorialBanners hub(api(), nullptr);
        // Loading has begun when the constructor returns; no separate call starts it.
        QVERIFY(hub.isLoading());
        QTRY_VERIFY(hub.hasAnswer());
        QCOMPARE(hub.count(), 2);
        const QVariantMap second = hub.banners().at(1).toMap();
        QCOMPARE(second.value("title").toString(), "Two");
        QCOMPARE(hub.banners().at(0).toMap().value("opensInBrowser").toBool(), true);
        // The second banner's link has the javascript scheme, so it is listed with its title but
        // not marked for opening in the browser.
        QCOMPARE(second.value("opensInBrowser").toBool(), false);
    }
    // The hub opened again: the list is there at once, nothing is sent.
    TutorialBanners again(api(), nullptr);
    // Checked before any event runs, so the list can only have come from the first hub, which is
    // already destroyed.
    QVERIFY(again.hasAnswer());
    QVERIFY(!again.isLoading());
    QCOMPARE(again.count(), 2);
    // Gives an unwanted second request time to reach the server; without the wait the count could
    // be read too early.
    QTest::qWait(20);
    QCOMPARE(m_server->requestCount(), 1);
}

void TestHubValues::bannerFailureIsAskedAgain()
{
    m_server->answer(kBanners, "", 500);
    {
        TutorialBanners hub(api(), nullptr);
        QTRY_COMPARE(hub.status(), RequestState::Failed);
        QVERIFY(!hub.errorText().isEmpty());
        QCOMPARE(hub.count(), 0);
    }
    m_server->answer(kBanners, kTwoBanners);
    TutorialBanners again(api(), nullptr);
    // A failure is not kept as an answer: the next object asks again, which makes the second
    // request counted below.
    QVERIFY(again.isLoading());
    QTRY_COMPARE(again.count(), 2);
    QCOMPARE(m_server->requestCount(), 2);
    again.retry(); // known now: nothing more to ask
    QTest::qWait(20);
    QCOMPARE(m_server->requestCount(), 2);
}

void TestHubValues::collectionsShowTheirEntries()
{
    m_server->answer(kCollections, R"([
      {"id":1,"title":"Mix","tv":[
        {"id":1,"editor_id":1,"movies_id":5,"series_id":null,
         "movies":{"id":5,"movietitle":"M","movieyear":"2020","image":"i"},"series":null},
        {"id":2,"editor_id":1,"movies_id":6,"series_id":9,
         "movies":{"id":6,"movietitle":"Both","movieyear":"2021","image":"i"},
         "series":{"id":9,"seriestitle":"S","seriesyear":"2019","image":"i"}},
        {"id":3,"editor_id":1,"movies_id":null,"series_id":9,"movies":null,
         "series":{"id":9,"seriestitle":"S","seriesyear":"2019","image":"i"}},
        {"id":4,"editor_id":1,"movies_id":null,"series_id":null,"movies":null,"series":null}]},
      {"id":2,"title":"Empty","tv":[{"id":5,"editor_id":2,"movies_id":null,"series_id":null,"movies":null,"series":null}]}])");
    EditorCollections screen(api(), nullptr);
    QTRY_VERIFY(screen.hasAnswer());
    QCOMPARE(screen.count(), 2);
    const QVariantList entries = screen.collections().at(0).toMap().value("entries").toList();
    // Four entries come in and three go out. The first has a movie, the second a movie and a
    // series, the third a series, and the fourth has neither and is dropped.
    QCOMPARE(entries.size(), 3);
    const QStringList kinds = { entries[0].toMap().value("kind").toString(),
        entries[1].toMap().value("kind").toString(), entries[2].toMap().value("kind").toString() };
    QCOMPARE(kinds, QStringList({ "movie", "movie", "series" }));
    // When an entry carries both, the movie wins: the title is "Both" and not the series "S".
    QCOMPARE(entries[1].toMap().value("title").value<TitleView>().name, "Both");
    QCOMPARE(screen.collections().at(1).toMap().value("title").toString(), "Empty");
    // The only entry here has no title and is dropped, yet the section itself stays with its
    // heading and an empty list.
    QVERIFY(screen.collections().at(1).toMap().value("entries").toList().isEmpty());
}

void TestHubValues::collectionsReloadReplaces()
{
    m_server->answer(kCollections, R"([{"id":1,"title":"First","tv":[]}])");
    EditorCollections screen(api(), nullptr);
    QTRY_VERIFY(screen.hasAnswer());
    m_server->answer(kCollections, R"([{"id":2,"title":"Second","tv":[]},{"id":3,"title":"Third","tv":[]}])");
    screen.reload();
    // reload() changes the state within the call, so loading can be checked before any answer is
    // processed.
    QVERIFY(screen.isLoading());
    QCOMPARE(screen.count(), 1); // the old sections stay until the answer
    QTRY_COMPARE(screen.count(), 2);
    // The count of 2 comes from the new answer alone: "First" is gone, where adding to the old
    // list would have given 3.
    QCOMPARE(screen.collections().at(0).toMap().value("title").toString(), "Second");
    QCOMPARE(m_server->requestCount(), 2);

    m_server->answer(kCollections, "", 500);
    screen.reload();
    QTRY_COMPARE(screen.status(), RequestState::Failed);
}

// These objects need an event loop and networking but no windows, so a core application without a
// display is enough.
QTEST_GUILESS_MAIN(TestHubValues)
#include "tst_hub_values.moc"
