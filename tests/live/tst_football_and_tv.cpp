/*
 * Runs the football feeds, the live-link fetcher, the link decipherer and the TV guide against a
 * local HTTP server and checks the sections, signals and messages that come out. One server and
 * one application context serve the whole run, so the answers set for a path and the stored
 * preferences carry over from one test to the next. A test first sets the answer for a path, then
 * builds the object under test, and then waits, because replies arrive through the event loop.
 * Small builders at the top make the JSON bodies, and links are enciphered with the keys held in
 * the shared settings.
 */
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "live/FootballFeeds.h"
#include "live/FootballLiveLinks.h"
#include "live/StreamLinkDecipher.h"
#include "live/TvChannelGuide.h"
#include "platform/Preferences.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "util/JsonReader.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// These paths include the /api prefix that initTestCase() puts into the service address. An answer
// registered under a path the service does not request would never be served.
const QString kMatches = QStringLiteral("/api/get/football");
const QString kLiveLinks = QStringLiteral("/api/get/football/live");
// The spelling "hightlight" is part of the path here and in the next one, so correcting it would
// break the match.
const QString kReplays = QStringLiteral("/api/vela/get/hightlight/all");
const QString kHighlights = QStringLiteral("/api/vela/get/new/hightlight/all");
const QString kChannels = QStringLiteral("/api/pro/get/tvchannel");

// The id also goes into both team names, so match(1, "Serie A") has op "A1" and op2 "B1". Dates
// are written day-month-year.
QByteArray match(int id, const char *league, const char *date = "07-06-2025")
{
    return QStringLiteral(
        R"({"id":%1,"op":"A%1","op2":"B%1","flag":"f","flag2":"g","date":"%2","time":"18:00","league":"%3"})")
        .arg(id)
        .arg(QLatin1String(date), QLatin1String(league))
        .toUtf8();
}

// streamMember is raw JSON placed just before the closing brace, so it must be empty or start with
// a comma, as in ,"stream":null. The last arg() call fills its three places in one pass, so a
// percent sign inside the member is not taken for a placeholder.
QByteArray recording(int id, const char *league, const char *date, const QString &streamMember)
{
    return QStringLiteral(R"({"id":%1,"home":"H%1","away":"A%1","hflag":"h","aflag":"a","date":"%2","time":"20:00",)"
                          R"("hscore":"2","ascore":"1","league":"%3"%4})")
        .arg(id)
        .arg(QLatin1String(date), QLatin1String(league), streamMember)
        .toUtf8();
}

// Joins finished JSON texts without checking them, so a deliberately broken record reaches the
// feed unchanged. No items give "[]".
QByteArray list(const QList<QByteArray> &items)
{
    return '[' + items.toList().join(',') + ']';
}

QStringList titles(const QVariantList &sections)
{
    QStringList out;
    for (const QVariant &s : sections)
        out << s.toMap().value(QStringLiteral("title")).toString();
    return out;
}

// Numeric ids are turned into text, so id 1 compares equal to "1". A section without "items" gives
// an empty list.
QStringList itemIds(const QVariant &section)
{
    QStringList out;
    for (const QVariant &i : section.toMap().value(QStringLiteral("items")).toList())
        out << i.toMap().value(QStringLiteral("id")).toString();
    return out;
}

} // namespace

// The football feeds, live links, link deciphering and the TV guide over real HTTP.
class TestFootballAndTv : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Declared after the server and therefore destroyed before it.
    std::unique_ptr<ApplicationContext> m_context;
    // Kept after setup because the tests encipher their links with the keys in it.
    DeploymentSettings m_settings;
    ApiService &api() const { return *m_context->apiService(); }
    TokenStore &tokens() const { return *m_context->tokenStore(); }

    // The enciphered text is a JSON string, quotes included. Nothing is escaped, so plain must not
    // contain quotes or backslashes itself.
    QString enciphered(const QString &plain, bool vela = false) const
    {
        return OpenSslCipher::envelope('"' + plain.toUtf8() + '"', vela ? m_settings.velaKey : m_settings.decryptKey);
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_server = std::make_unique<FixtureServer>();
        // The server has to exist by now, because its address becomes the service address and the
        // replay host. The context comes last, built from the finished settings.
        m_settings = TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString());
        m_settings.replayHost = m_server->url();
        m_context = std::make_unique<ApplicationContext>(m_settings);
    }
    // Qt Test calls this before every test function and also before each data row.
    void init()
    {
        // Several checks compare the total number of requests, so those of earlier tests must not
        // be counted.
        m_server->clearRequests();
        // Some tests remove the token, and the ones after them need it back.
        TokenStoreSync::write(tokens(), QStringLiteral("tok-1"));
    }

    void matchesKeepServiceOrderInLeagueSections();
    void recordingsAreDatedNewestFirstInEverySection();
    // A slot whose name ends in _data is not a test of its own: Qt Test calls it first to get the
    // rows for the slot of the same name without the ending.
    void unreadableAnswersFailTheFeed_data();
    void unreadableAnswersFailTheFeed();
    void oversizedListsAreRefused_data();
    void oversizedListsAreRefused();
    void liveLinksOfferDecipheredServers();
    void liveLinkFailures_data();
    void liveLinkFailures();
    void badLinksShowTheFailureSnackbar();
    void tvRowsFollowRecentChannels();
    void tvSearchAndFailures();
};

void TestFootballAndTv::matchesKeepServiceOrderInLeagueSections()
{
    // The third match is dated 31 February, a day that does not exist. It must still be listed and
    // counted rather than fail the feed.
    m_server->answer(
        kMatches, list({ match(1, "Serie A"), match(2, "Bundesliga"), match(3, "Serie A", "31-02-2025") }));
    FootballMatchFeed feed(api(), nullptr);
    // No call comes between construction and this check: building the feed already starts the
    // load.
    QVERIFY(feed.isLoading());
    QTRY_VERIFY(feed.hasAnswer());
    QCOMPARE(feed.count(), 3);
    // The first section holds every match and the others one league each, with the count in the
    // title. Ids 1 and 3 make "Serie A (2)", id 2 makes "Bundesliga (1)".
    QCOMPARE(titles(feed.sections()), QStringList({ "Upcoming Football Live (3)", "Serie A (2)", "Bundesliga (1)" }));
    QCOMPARE(itemIds(feed.sections().at(0)), QStringList({ "1", "2", "3" })); // never sorted
    QCOMPARE(itemIds(feed.sections().at(1)), QStringList({ "1", "3" }));
    const QVariantMap first = feed.sections().at(0).toMap().value("items").toList().at(0).toMap();
    QCOMPARE(first.value("dateText").toString(), "Jun 7");
    QCOMPARE(first.value("op").toString(), "A1");

    // An empty list is a good answer, not a failure: loading ends with a count of 0 and no section
    // at all, not even the leading one with a zero in its title.
    m_server->answer(kMatches, "[]");
    feed.reload();
    QVERIFY(feed.isLoading());
    QTRY_VERIFY(!feed.isLoading());
    QCOMPARE(feed.count(), 0);
    QVERIFY(feed.sections().isEmpty());
    // One request came from construction and one from reload().
    QCOMPARE(m_server->requestCount(), 2);
}

void TestFootballAndTv::recordingsAreDatedNewestFirstInEverySection()
{
    const QString stream = QStringLiteral(R"(,"stream":"%1")").arg(enciphered("http://x/r.m3u8", true));
    // Record 2 writes its date with slashes and year first, unlike the others. It is not refused,
    // but sorts behind all dated ones: 3 (1 Jan 2025), 4 (31 Dec 2024), 1 (15 Jun 2024), then 2.
    // Sorting the dates as text would put 4 before 3.
    m_server->answer(kReplays,
        list({ recording(1, "Serie A", "15-06-2024", stream), recording(2, "Ligue 1", "2025/01/01", {}),
            recording(3, "Serie A", "01-01-2025", R"(,"stream":null)"),
            recording(4, "Ligue 1", "31-12-2024", R"(,"stream":"")") }));
    FootballReplayFeed replays(api(), nullptr);
    QTRY_VERIFY(replays.hasAnswer());
    QCOMPARE(titles(replays.sections()), QStringList({ "Recently Added (4)", "Serie A (2)", "Ligue 1 (2)" }));
    QCOMPARE(itemIds(replays.sections().at(0)), QStringList({ "3", "4", "1", "2" }));
    // The league sections follow the same order, so Ligue 1 shows 4 before 2 although the service
    // sent 2 first.
    QCOMPARE(itemIds(replays.sections().at(2)), QStringList({ "4", "2" }));
    QVariantMap withStream;
    for (const QVariant &i : replays.sections().at(0).toMap().value("items").toList())
        if (i.toMap().value("hasRecording").toBool())
            withStream = i.toMap();
    QCOMPARE(withStream.value("id").toInt(), 1); // missing, null and empty streams have none

    // Highlights carry their link in "hstream", replays in "stream". The value "x" is no
    // enciphered link, yet hasRecording is true below, so the flag does not depend on the link
    // being readable.
    m_server->answer(kHighlights,
        list({ recording(7, "Copa America", "01-01-2025", R"(,"hstream":"x")"),
            recording(8, "Copa America", "02-01-2025", {}) }));
    FootballHighlightFeed highlights(api(), nullptr);
    QTRY_VERIFY(highlights.hasAnswer());
    QCOMPARE(itemIds(highlights.sections().at(0)), QStringList({ "8", "7" }));
    QVERIFY(highlights.sections().at(0).toMap().value("items").toList().at(1).toMap().value("hasRecording").toBool());
}

void TestFootballAndTv::unreadableAnswersFailTheFeed_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray good = match(1, "Serie A");
    // The first record is complete, so this row shows that one bad record fails the whole list
    // instead of being skipped.
    QTest::newRow("league missing") << list(
        { good, R"({"id":2,"op":"A","op2":"B","flag":"f","flag2":"g","date":"d","time":"t"})" })
                                    << 200;
    QTest::newRow("id as text") << list(
        { R"({"id":"2","op":"A","op2":"B","flag":"f","flag2":"g","date":"d","time":"t","league":"L"})" })
                                << 200;
    // A null in a required member counts as an error, just like a missing one.
    QTest::newRow("league null") << list(
        { R"({"id":2,"op":"A","op2":"B","flag":"f","flag2":"g","date":"d","time":"t","league":null})" })
                                 << 200;
    // The answer must be a list at its top level; an object wrapped around a list is refused.
    QTest::newRow("not a list") << QByteArray(R"({"data":[]})") << 200;
    QTest::newRow("server error") << QByteArray(R"({"message":"Busy"})") << 500;
}

void TestFootballAndTv::unreadableAnswersFailTheFeed()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_server->answer(kMatches, body, status);
    FootballMatchFeed feed(api(), nullptr);
    // The load starts in the constructor, so the failure can only be awaited here, not read at
    // once.
    QTRY_COMPARE(feed.status(), RequestState::Failed);
    QVERIFY(!feed.errorText().isEmpty());
    QVERIFY(feed.sections().isEmpty());
    QCOMPARE(feed.count(), 0);
}

// A list beyond what the reader takes (items, nesting) fails the feed with the limit as its
// reason, before anything is built from it; a list at the limit is read whole.
void TestFootballAndTv::oversizedListsAreRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // read, or -1: refused
    QTest::addColumn<QString>("reason");
    // Builds count records with ids from 0, even ones in Ligue 1 and odd ones in Serie A. The
    // extra member, if given, goes into every record.
    auto highlights = [](int count, const QString &extraMember = {}) {
        QList<QByteArray> items;
        items.reserve(count);
        for (int i = 0; i < count; ++i)
            items << recording(i, i % 2 ? "Serie A" : "Ligue 1", "01-01-2025", extraMember);
        return list(items);
    };
    // The limits come from the reader's own constants, so the rows stay exactly on and just over
    // the border when those change.
    const int most = int(JsonLimits::kMaxItems);
    const QString tooMany = QStringLiteral("more than %1 items").arg(most);
    const QString tooDeep = QStringLiteral("more than %1 levels deep").arg(JsonLimits::kMaxDepth);
    QTest::newRow("as many highlights as the reader takes") << highlights(most) << most << QString();
    QTest::newRow("one highlight more") << highlights(most + 1) << -1 << tooMany;
    // The list and each record take two levels; the member fills the rest, then one more.
    const int memberDepth = JsonLimits::kMaxDepth - 2;
    QTest::newRow("a member as deep as allowed")
        << highlights(3, ",\"extra\":" + QString(memberDepth, '[') + QString(memberDepth, ']')) << 3 << QString();
    QTest::newRow("a member one level deeper")
        << highlights(3, ",\"extra\":" + QString(memberDepth + 1, '[') + QString(memberDepth + 1, ']')) << -1
        << tooDeep;
    // A reader that called itself once per bracket could run out of stack on this body, so the
    // depth has to be checked while descending.
    QTest::newRow("a list nested 1,000,000 deep")
        << QByteArray(1'000'000, '[') + QByteArray(1'000'000, ']') << -1 << tooDeep;
    // There is just one record, but its member holds 20,001 numbers. The item limit therefore
    // applies to lists inside a record too, not only to the outer one.
    QTest::newRow("a member of 20,000 numbers")
        << highlights(1, ",\"extra\":[" + QStringLiteral("0,").repeated(20'000) + "0]") << -1 << tooMany;
    // Each repeat also holds an escaped quote. A scan that took it for the end of the text would
    // start counting the brackets and commas behind it.
    QTest::newRow("brackets and commas inside texts count for nothing")
        << highlights(2, ",\"extra\":\"" + QStringLiteral("[{,\\\"").repeated(20'000) + "\"") << 2 << QString();
}

void TestFootballAndTv::oversizedListsAreRefused()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(QString, reason);
    m_server->answer(kHighlights, body);
    FootballHighlightFeed feed(api(), nullptr);
    // Waits for loading to end in either way, so a wrong outcome shows up in the checks below and
    // not as a timeout. The limit is above Qt Test's usual five seconds because some bodies are
    // very large.
    QTRY_VERIFY_WITH_TIMEOUT(feed.status() != RequestState::Loading, 20000);
    if (count >= 0) {
        QCOMPARE(feed.status(), RequestState::Done);
        QCOMPARE(feed.count(), count);
        return;
    }
    QCOMPARE(feed.status(), RequestState::Failed);
    QVERIFY(!feed.errorText().isEmpty());
    // The limit that was hit is looked for in errorDetail(); errorText() only has to be non-empty.
    // On a mismatch the actual detail is printed.
    QVERIFY2(feed.errorDetail().contains(reason), qPrintable(feed.errorDetail()));
    QVERIFY(feed.sections().isEmpty());
    QCOMPARE(feed.count(), 0);
}

void TestFootballAndTv::liveLinksOfferDecipheredServers()
{
    // Both the name and the link of a server are enciphered. The second entry has success set to
    // false and is still offered, as the size check below shows.
    m_server->answer(kLiveLinks,
        QStringLiteral(R"([{"quality":"%1","link":"%2","success":true},{"quality":"%3","link":"%4","success":false}])")
            .arg(enciphered("Server 1"), enciphered("http://a/1.m3u8"), enciphered("Server 2"),
                enciphered("http://a/2.mp4"))
            .toUtf8());
    FootballLiveLinks links(api(), tokens(), m_settings.decryptKey, nullptr);
    QSignalSpy ready(&links, &FootballLiveLinks::serversReady);
    links.fetch(801);
    QVERIFY(links.busy());
    // While a fetch is running another one is ignored, which is why one signal and one request are
    // expected below.
    links.fetch(801); // a second tap on the busy card
    QTRY_COMPARE(ready.size(), 1);
    QVERIFY(!links.busy());
    QCOMPARE(m_server->requestCount(), 1);
    const FixtureServer::Request sent = m_server->requests().constFirst();
    // The token init() stored travels in the header, and the match id as a form field in the body.
    QCOMPARE(sent.header("Authorization"), "Bearer tok-1");
    QCOMPARE(sent.form().queryItemValue("id"), "801");
    const QVariantList servers = ready.at(0).at(0).toList();
    QCOMPARE(servers.size(), 2);
    QCOMPARE(servers.at(0).toMap().value("title").toString(), "Server 1");
    QCOMPARE(servers.at(1).toMap().value("title").toString(), "Server 2");
    // The stream link stays enciphered until the player is picked.
    SnackbarBus snackbars(nullptr);
    // decrypt() opens links made with decryptKey, decryptVela() those made with velaKey.
    StreamLinkDecipher cipher(m_settings.decryptKey, m_settings.velaKey, snackbars, nullptr);
    QCOMPARE(cipher.decrypt(servers.at(1).toMap().value("link").toString()), "http://a/2.mp4");
}

void TestFootballAndTv::liveLinkFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("message"); // empty: the no-server dialog
    // An empty list is not an error here: it leads to noServers instead of failed.
    QTest::newRow("no link yet") << QByteArray("[]") << 200 << true << QString();
    QTest::newRow("no token") << QByteArray("[]") << 200 << false
                              << QStringLiteral("An error occurred: Authentication Token not found.");
    // The message in the service's answer is shown to the user behind the common prefix.
    QTest::newRow("service message") << QByteArray(R"({"message":"Match not found."})") << 404 << true
                                     << QStringLiteral("An error occurred: Match not found.");
    // A name that cannot be deciphered fails the whole fetch, with the general text because the
    // service gave none.
    QTest::newRow("quality not enciphered")
        << QByteArray(R"([{"quality":"plain","link":"x","success":true}])") << 200 << true
        << QStringLiteral("An error occurred: ") + kFriendlyApiErrorFallback;
    QTest::newRow("success missing") << QByteArray(R"([{"quality":"q","link":"x"}])") << 200 << true
                                     << QStringLiteral("An error occurred: ") + kFriendlyApiErrorFallback;
}

void TestFootballAndTv::liveLinkFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, signedIn);
    QFETCH(QString, message);
    // Must happen before fetch(), which needs the token for its request. The next init() stores it
    // again.
    if (!signedIn)
        TokenStoreSync::remove(tokens());
    m_server->answer(kLiveLinks, body, status);
    FootballLiveLinks links(api(), tokens(), m_settings.decryptKey, nullptr);
    QSignalSpy none(&links, &FootballLiveLinks::noServers);
    QSignalSpy failed(&links, &FootballLiveLinks::failed);
    links.fetch(5);
    // The wait ends with whichever signal comes first; the sum of 1 also rules out that both have
    // fired by then.
    QTRY_COMPARE(none.size() + failed.size(), 1);
    QVERIFY(!links.busy());
    if (message.isEmpty())
        QCOMPARE(none.size(), 1);
    else
        QCOMPARE(failed.at(0).at(0).toString(), message);
    // Without a token the fetch fails before anything is sent.
    QCOMPARE(m_server->requestCount(), signedIn ? 1 : 0);
}

void TestFootballAndTv::badLinksShowTheFailureSnackbar()
{
    SnackbarBus snackbars(nullptr);
    QSignalSpy shown(&snackbars, &SnackbarBus::requested);
    StreamLinkDecipher cipher(m_settings.decryptKey, m_settings.velaKey, snackbars, nullptr);
    // A replay link enciphered with the live key does not open with the football key.
    QCOMPARE(cipher.decryptVela(enciphered("http://a/r.m3u8")), QString());
    QCOMPARE(cipher.decryptVela(enciphered("http://a/r.m3u8", true)), "http://a/r.m3u8");
    QCOMPARE(cipher.decrypt("not an envelope"), QString());
    QCOMPARE(cipher.decrypt(enciphered("")), QString()); // an empty link opens nothing
    // Four links were tried and one opened, so three messages are due. They are counted without
    // waiting, because a failed call reports before it returns its empty string.
    QCOMPARE(shown.size(), 3);
    for (const auto &call : shown) {
        QCOMPARE(call.at(0).toString(), "Error");
        QCOMPARE(call.at(1).toString(), QStringLiteral("An error occurred: ") + kFriendlyApiErrorFallback);
    }
}

void TestFootballAndTv::tvRowsFollowRecentChannels()
{
    Preferences &prefs = m_context->preferences();
    // Stored ids that are not numbers are dropped; one of a channel that is gone is not shown.
    prefs.setValue(RecentTvChannels::kKey, QStringList { "3", "x", "999" });
    // Null or missing categories, referer and type are accepted, and so is 0.0 for premium.
    m_server->answer(kChannels, R"([
      {"id":1,"channelname":"Golf Channel HD","poster":"p","categories":null,"premium":0,"link":"l","referer":null,"type":null},
      {"id":2,"channelname":"Arena","poster":"p","categories":"Sports , Myanmar","premium":1,"link":"l","referer":null,"type":"hls"},
      {"id":3,"channelname":"Cinema","poster":"p","categories":"entertainments,sport","premium":0,"link":"l"},
      {"id":4,"channelname":"Derby","poster":"p","categories":"events,fight","premium":0.0,"link":"l","type":"youtube"}])");
    {
        TvChannelGuide guide(api(), tokens(), prefs, nullptr);
        QTRY_VERIFY(guide.hasAnswer());
        // The id 999 stays in the list of recent ids although no channel has it; only the row
        // leaves it out, hence "Recent Channels (1)".
        QCOMPARE(guide.recentIds(), (QList<qint64> { 3, 999 }));
        // Channel 1 has no categories, so it gets into the golf row by its name. Channel 2 says
        // "Sports " and channel 3 "sport", yet the sports row counts one, so the two spellings are
        // not treated alike.
        QCOMPARE(titles(guide.rows()),
            QStringList({ "Recent Channels (1)", "Upcoming Events (1)", "All TV Channels (4)", "Sports Channels (1)",
                "Myanmar Channels (1)", "Entertainment Channels (1)", "Fight Channels (1)", "Golf Channels (1)" }));

        // 21 different channels: the first one opened drops out; opening one again moves it up.
        for (qint64 id = 100; id < 121; ++id)
            guide.addRecent(id);
        // The list is newest first and holds 20 ids. After the loop it runs from 120 down to 101;
        // opening 110 again only moves it, giving 110, 120 to 111, then 109 to 101.
        guide.addRecent(110);
        QList<qint64> expected { 110 };
        for (qint64 id = 120; id > 100; --id)
            if (id != 110)
                expected << id;
        QCOMPARE(guide.recentIds(), expected);
        // Opening channel 2 makes 21 ids, so 101 drops off the end; removing 120 then leaves 19.
        // Channel 2 is the only one of them the service lists, so the row counts one.
        guide.addRecent(2);
        guide.removeRecent(120);
        QCOMPARE(titles(guide.rows()).constFirst(), "Recent Channels (1)");
    }
    // A new run reads what the last one stored.
    Preferences reread(Preferences::defaultFilePath());
    const QStringList stored = reread.value(RecentTvChannels::kKey).toStringList();
    QCOMPARE(stored.size(), 19); // 20 after opening channel 2, then 120 removed
    QCOMPARE(stored.mid(0, 3), QStringList({ "2", "110", "119" }));
    // Each of the three left in its own way: 120 was removed, 100 was pushed out by 120, and 101
    // by channel 2.
    for (const char *gone : { "120", "100", "101" })
        QVERIFY(!stored.contains(gone));

    // No recent channel of this list: the row is absent.
    prefs.setValue(RecentTvChannels::kKey, QStringList { "999" });
    // A new guide is needed, since the stored ids were changed directly and not through a guide.
    TvChannelGuide fresh(api(), tokens(), prefs, nullptr);
    QTRY_VERIFY(fresh.hasAnswer());
    QCOMPARE(titles(fresh.rows()).constFirst(), "Upcoming Events (1)");
}

void TestFootballAndTv::tvSearchAndFailures()
{
    Preferences &prefs = m_context->preferences();
    // Channel 2 is named News, so the search can find it only by its category.
    m_server->answer(kChannels, R"([
      {"id":1,"channelname":"Zentri Sports 1","poster":"p","categories":"sports","premium":0,"link":"l"},
      {"id":2,"channelname":"News","poster":"p","categories":"SPORTS","premium":0,"link":"l"},
      {"id":3,"channelname":"Kids","poster":"p","categories":null,"premium":0,"link":"l"}])");
    TvChannelGuide guide(api(), tokens(), prefs, nullptr);
    QTRY_VERIFY(guide.hasAnswer());
    // Letter case is ignored and part of a word is enough: "SPORT" finds "sports" and "SPORTS".
    guide.setSearchQuery("SPORT");
    QCOMPARE(titles(guide.rows()), QStringList({ "Search Results (2)" }));
    guide.setSearchQuery("sport "); // used as typed: the space counts
    QVERIFY(guide.rows().isEmpty());
    // The search narrows the rows only; the loaded channels stay as they are, so clearing the text
    // brings the usual rows back without a new request.
    QCOMPARE(guide.channelCount(), 3);
    guide.setSearchQuery("");
    QVERIFY(!guide.rows().isEmpty());

    // Without a token nothing is sent and the screen asks the user to sign in again.
    TokenStoreSync::remove(tokens());
    m_server->clearRequests();
    guide.reload();
    QTRY_COMPARE(guide.status(), RequestState::Failed);
    QCOMPARE(guide.failureText(), TvChannelGuide::kNoTokenText);
    // A failed reload also takes away the rows shown before it.
    QVERIFY(guide.rows().isEmpty());
    QCOMPARE(m_server->requestCount(), 0);

    // A record of the wrong shape fails the whole list with the screen's own fallback.
    TokenStoreSync::write(tokens(), QStringLiteral("tok-1"));
    // Here premium is the text "0" instead of a number.
    m_server->answer(kChannels, R"([{"id":1,"channelname":"A","poster":"p","premium":"0","link":"l"}])");
    guide.reload();
    QTRY_COMPARE(guide.status(), RequestState::Failed);
    // The status was already Failed from the missing token, so it is this text that tells the two
    // failures apart.
    QCOMPARE(guide.failureText(), TvChannelGuide::kFailureFallback);
}

// Starts the tests with an event loop but no GUI. The include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFootballAndTv)
#include "tst_football_and_tv.moc"
