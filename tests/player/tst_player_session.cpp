/*
 * Drives a PlayerSession through real playback and real HTTP requests and checks what it loads,
 * where it starts and what it sends to the resume service. Two local servers live for the whole
 * run, while player, session, preferences and stores are rebuilt around each test. A resume call
 * travels from the session through a recorder to the service adapter and on to the fixture server,
 * so a test can check what the session asked for as well as what arrived. Playback is slowed and
 * the session's clock is set by hand, which makes positions and save intervals predictable.
 */
#include "PlayerFixture.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "platform/Preferences.h"
#include "platform/TokenStore.h"
#include "player/MpvPlayer.h"
#include "player/PlayerSession.h"
#include "player/ServiceResumeStore.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QSignalSpy>
#include <QtTest>
#include <clocale>

namespace {

// Records every call that reaches the store (a call skipped by the session's rules never
// gets here) and passes it on to the application's service adapter.
class RecordingStore : public ResumeStore
{
public:
    // Keeps only a reference, so the inner store has to outlive the recorder; cleanup() resets
    // m_store before m_adapter for this reason.
    explicit RecordingStore(ResumeStore &inner)
        : m_inner(inner)
    { }

    // Entries read "fetch 11" or "save 31 2", in call order. The kind is left out, so a test that
    // must tell movies from episodes looks at the service's log instead.
    QStringList calls;

    void fetchResumeMinutes(
        Kind kind, qint64 id, QObject *context, std::function<void(std::optional<Answer>)> done) override
    {
        // Recorded before the call is passed on, so the entry exists even if the adapter sends no
        // request.
        calls << QStringLiteral("fetch %1").arg(id);
        m_inner.fetchResumeMinutes(kind, id, context, std::move(done));
    }
    void saveResumeMinutes(Kind kind, qint64 id, int minutes, QObject *context, std::function<void()> done) override
    {
        calls << QStringLiteral("save %1 %2").arg(id).arg(minutes);
        m_inner.saveResumeMinutes(kind, id, minutes, context, std::move(done));
    }

private:
    ResumeStore &m_inner;
};

// Milliseconds. This is an upper bound for each wait, not a delay: the QTRY macros return as soon
// as their condition holds.
constexpr int kTimeout = 20'000;
const QString kUserAgent = QStringLiteral("Zentri Movie/1.0.0 (MAC) User/viewer@example.com Plan/Gold");

} // namespace

// The resume and episode rules against real libmpv (no video, no audio) and real HTTP.
class TestPlayerSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAtRememberedPosition_data();
    void startsAtRememberedPosition();
    void startOverGoesBackToTheBeginning();
    void pauseReportsWholeMinutes_data();
    void pauseReportsWholeMinutes();
    void episodeSavesAtMostOncePerInterval_data();
    void episodeSavesAtMostOncePerInterval();
    void retryResumesPausedWithoutAskingTheService();
    void switchSavesOldEpisodeThenFetchesNew();
    void leavingWhileLoadingSendsNothing();
    void signedOutAsksNothingAndStillPlays();
    void streamRequestsCarryTheUserAgent();
    void missingStreamShowsTheError();
    void remotePlaylistCannotReadLocalFiles();
    void seriesTrackChoicesCarryToNextEpisodeAndNextRun();
    void addedSubtitleFileIsShown();
    void subtitleStyleIsRemembered_data();
    void subtitleStyleIsRemembered();

private:
    // Sets the kind, id and address before calling start(), and returns without waiting for
    // playback; callers wait for the state they need.
    void startSession(PlayerSession::Kind kind, qint64 id, const QString &path = QStringLiteral("/media/clip.mp4"));
    void pauseAt(double seconds);

    QTemporaryDir m_dir;
    // These two servers are created once in initTestCase() and keep their request history between
    // tests, so init() clears the service's and the user agent test counts from a starting index.
    std::unique_ptr<PlayerFixture::MediaServer> m_media;
    std::unique_ptr<FixtureServer> m_service;
    std::unique_ptr<MpvPlayer> m_player;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ServiceResumeStore> m_adapter;
    std::unique_ptr<RecordingStore> m_store;
    std::unique_ptr<PlayerSession> m_session;
    // The time the session sees, in milliseconds. It stands still unless a test changes it,
    // however long the real waits take.
    qint64 m_nowMs = 0;
};

void TestPlayerSession::initTestCase()
{
    // libmpv needs the C numeric locale to create a player, and QCoreApplication may already have
    // applied the user's locale, so this comes before the first MpvPlayer.
    std::setlocale(LC_NUMERIC, "C");
    TestEnvironment::isolate();
    QVERIFY(m_dir.isValid());
    // Must be longer than the furthest position a test seeks to, which is 750 seconds.
    const QString clip = PlayerFixture::makeClip(m_dir.path(), 900);
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the test clip");
    m_media = std::make_unique<PlayerFixture::MediaServer>(clip);
    m_service = std::make_unique<FixtureServer>();
}

void TestPlayerSession::init()
{
    m_player = std::make_unique<MpvPlayer>(MpvPlayer::Output::None);
    QVERIFY(m_player->isValid());
    // Slow playback keeps positions where the test put them.
    m_player->setSpeed(0.05);
    // The server outlives the tests, so an answer set by the previous test has to be replaced and
    // its requests forgotten before this one starts.
    PlayerFixture::answerDefaults(*m_service);
    m_service->clearRequests();
    m_http = std::make_unique<HttpClient>(m_service->url(QStringLiteral("/api")));
    m_api = std::make_unique<ApiService>(*m_http, m_service->url());
    m_preferences = std::make_unique<Preferences>();
    m_tokens = std::make_unique<TokenStore>(nullptr, *m_preferences);
    // Each test starts signed in; the Authorization check in pauseReportsWholeMinutes() expects
    // exactly this token, and the signed-out test removes it again.
    TokenStoreSync::write(*m_tokens, QStringLiteral("test-token"));
    m_adapter = std::make_unique<ServiceResumeStore>(m_api.get(), m_tokens.get(), nullptr);
    m_store = std::make_unique<RecordingStore>(*m_adapter);
    m_session = std::make_unique<PlayerSession>();
    m_session->setPreferences(m_preferences.get());
    m_session->setPlayer(m_player.get());
    m_session->setResumeStore(m_store.get());
    m_session->setFixedUserAgent(kUserAgent);
    // The lambda reads m_nowMs at each call, so assigning the field is enough to move the
    // session's time.
    m_session->setClock([this] { return m_nowMs; });
}

// Resets in the reverse order of creation, so that each object goes before those it was given: the
// session before its store and player, the recorder before the adapter it refers to.
void TestPlayerSession::cleanup()
{
    m_session.reset();
    m_store.reset();
    m_adapter.reset();
    m_tokens.reset();
    m_preferences.reset();
    m_api.reset();
    m_http.reset();
    m_player.reset();
}

void TestPlayerSession::startSession(PlayerSession::Kind kind, qint64 id, const QString &path)
{
    m_session->setKind(kind);
    m_session->setTitleId(id);
    m_session->setVideoUrl(m_media->url(path).toString());
    m_session->start();
}

// Moves to `seconds` while paused, plays briefly and pauses there, so that the last
// playing → paused change happens at that position.
void TestPlayerSession::pauseAt(double seconds)
{
    // If the player is running, this pause is itself a playing to paused change at the old
    // position. In the tests that position is near 0:00, too early to be saved, so it adds no
    // entry. On a second pauseAt() the player is already paused and nothing changes here.
    m_player->pause();
    QTRY_VERIFY_WITH_TIMEOUT(!m_player->playing(), kTimeout);
    m_player->seek(seconds);
    // Play only after the seek has arrived; otherwise the pause below could be reported at the old
    // position.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->position() - seconds) < 0.3, kTimeout);
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    m_player->pause();
    QTRY_VERIFY_WITH_TIMEOUT(!m_player->playing(), kTimeout);
}

void TestPlayerSession::startsAtRememberedPosition_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<double>("expectedStart");
    QTest::addColumn<qint64>("id");

    QTest::newRow("nothing remembered") << 200 << QByteArray(R"({"success":true,"message":0})") << 0.0 << qint64(11);
    // The message holds 4, but the expected start is 0: minutes count only when success is true.
    QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":4})") << 0.0 << qint64(11);
    // The service answers in whole minutes and the player works in seconds: 3 × 60 = 180.
    QTest::newRow("three minutes") << 200 << QByteArray(R"({"success":true,"message":3})") << 180.0 << qint64(11);
    QTest::newRow("service error") << 500 << QByteArray(R"({"message":"boom"})") << 0.0 << qint64(11);
    // Strings are not converted: "yes" and "3" count as no answer, and playback starts at 0.
    QTest::newRow("wrong types") << 200 << QByteArray(R"({"success":"yes","message":"3"})") << 0.0 << qint64(11);
    // Ids are 64-bit from the card to the resume store: one beyond 32 bits is asked for whole.
    QTest::newRow("id beyond 32 bits") << 200 << QByteArray(R"({"success":true,"message":3})") << 180.0
                                       << qint64(5'000'000'011);
}

void TestPlayerSession::startsAtRememberedPosition()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(double, expectedStart);
    QFETCH(qint64, id);
    // Has to be in place before startSession(), because starting is what triggers the fetch.
    m_service->answer(PlayerFixture::kGetMovieResume, answer, status);

    startSession(PlayerSession::Kind::Movie, id);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->position() - expectedStart) < 1.0, kTimeout);
    QVERIFY(m_session->initialized());
    // Compares the whole list, so a second fetch or an unexpected save fails as well.
    QCOMPARE(m_store->calls, QStringList { QStringLiteral("fetch %1").arg(id) });
    QStringList askedIds;
    for (const FixtureServer::Request &request : m_service->requests())
        if (request.path == PlayerFixture::kGetMovieResume)
            askedIds << request.form().queryItemValue(QStringLiteral("movie_id"));
    // Checks the id as the server received it. Cut to 32 bits, 5000000011 would arrive as
    // 705032715.
    QCOMPARE(askedIds, QStringList { QString::number(id) });
    // Only a jump to a remembered position is offered to undo.
    QCOMPARE(m_session->resumedAt(), expectedStart > 0 ? expectedStart : -1.0);
}

// "Start over" after a resume goes back to 0:00 and withdraws the offer; the next start
// offers afresh.
void TestPlayerSession::startOverGoesBackToTheBeginning()
{
    m_service->answer(PlayerFixture::kGetMovieResume, R"({"success":true,"message":2})");
    startSession(PlayerSession::Kind::Movie, 12);
    // Two remembered minutes are 120 seconds; 119 leaves room for a seek that lands slightly
    // early.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing() && m_player->position() >= 119, kTimeout);
    // Attached after the resume, so the only change it can count is the withdrawal by startOver().
    QSignalSpy offer(m_session.get(), &PlayerSession::resumedAtChanged);
    m_session->startOver();
    // Read without waiting: the offer is withdrawn inside startOver(), while the seek to the
    // beginning completes later and is polled for.
    QCOMPARE(m_session->resumedAt(), -1.0);
    QCOMPARE(offer.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->position() < 1.0, kTimeout);
    QVERIFY(m_player->playing());

    m_session->retry(); // resumes at the last position without asking: nothing to offer
    QTRY_VERIFY_WITH_TIMEOUT(m_player->loaded(), kTimeout);
    QCOMPARE(m_session->resumedAt(), -1.0);
}

void TestPlayerSession::pauseReportsWholeMinutes_data()
{
    QTest::addColumn<PlayerSession::Kind>("kind");
    QTest::addColumn<double>("pausedAt");
    QTest::addColumn<QString>("expectedSave");

    // 479 / 60 is 7.98, and the fraction is dropped, giving 7. At a speed of 0.05, reaching 480
    // would take 20 real seconds, so slow waits do not easily tip the result into minute 8.
    QTest::newRow("movie 7:59") << PlayerSession::Kind::Movie << 479.0 << QStringLiteral("save movie 21 7");
    // An empty string means that no save may be made. Together with the next row this fixes the
    // limit: 9 seconds is too early, while 10 seconds is saved, as minute 0.
    QTest::newRow("movie 0:09") << PlayerSession::Kind::Movie << 9.0 << QString();
    QTest::newRow("movie 0:10") << PlayerSession::Kind::Movie << 10.0 << QStringLiteral("save movie 21 0");
    QTest::newRow("episode 7:59") << PlayerSession::Kind::Episode << 479.0 << QStringLiteral("save episode 21 7");
    QTest::newRow("episode 0:09") << PlayerSession::Kind::Episode << 9.0 << QString();
}

void TestPlayerSession::pauseReportsWholeMinutes()
{
    QFETCH(PlayerSession::Kind, kind);
    QFETCH(double, pausedAt);
    QFETCH(QString, expectedSave);

    startSession(kind, 21);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    pauseAt(pausedAt);
    // The session acts on the pause synchronously: what it asked for is already recorded.
    const QStringList saves = m_store->calls.filter(QStringLiteral("save"));
    if (expectedSave.isEmpty()) {
        QCOMPARE(saves, QStringList());
        return;
    }
    QCOMPARE(saves.size(), 1);
    // The recorder already holds the call, but the request travels asynchronously, so its arrival
    // has to be waited for. The log names the kind, which the recorder does not.
    QTRY_VERIFY_WITH_TIMEOUT(PlayerFixture::resumeLog(*m_service).contains(expectedSave), kTimeout);
    QCOMPARE(m_service->lastRequest().header(QStringLiteral("authorization")), QStringLiteral("Bearer test-token"));
}

void TestPlayerSession::episodeSavesAtMostOncePerInterval_data()
{
    QTest::addColumn<PlayerSession::Kind>("kind");
    QTest::addColumn<qint64>("secondPauseAfterMs");
    QTest::addColumn<QStringList>("expectedSaves");

    // The pauses happen at 120 and 240 seconds, hence minutes 2 and 4.
    const QStringList once { QStringLiteral("save 31 2") };
    const QStringList twice { QStringLiteral("save 31 2"), QStringLiteral("save 31 4") };
    QTest::newRow("episode, at once") << PlayerSession::Kind::Episode << qint64(0) << once;
    // The two sides of the limit: 9999 ms after a save the next one is still dropped, at 10000 ms
    // it goes through.
    QTest::newRow("episode, 9.999 s later") << PlayerSession::Kind::Episode << qint64(9'999) << once;
    QTest::newRow("episode, 10 s later") << PlayerSession::Kind::Episode << qint64(10'000) << twice;
    // A movie has no such limit.
    QTest::newRow("movie, at once") << PlayerSession::Kind::Movie << qint64(0) << twice;
}

void TestPlayerSession::episodeSavesAtMostOncePerInterval()
{
    QFETCH(PlayerSession::Kind, kind);
    QFETCH(qint64, secondPauseAfterMs);
    QFETCH(QStringList, expectedSaves);

    m_nowMs = 1'000'000;
    startSession(kind, 31);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    pauseAt(120);
    // Moves only the session's clock; the real time spent in pauseAt() does not count towards the
    // interval.
    m_nowMs += secondPauseAfterMs;
    pauseAt(240);
    QCOMPARE(m_store->calls.filter(QStringLiteral("save")), expectedSaves);
}

void TestPlayerSession::retryResumesPausedWithoutAskingTheService()
{
    startSession(PlayerSession::Kind::Movie, 41);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    m_player->seek(750);
    // Waits for the session's own last position rather than the player's, since that is where
    // retry() resumes. The optional is empty until a position has been seen, and value_or(0) then
    // keeps the wait going.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_session->lastPosition().value_or(0) - 750) < 0.5, kTimeout);

    m_session->retry();
    QVERIFY(!m_session->errorMessage().size());
    QTRY_VERIFY_WITH_TIMEOUT(m_player->loaded(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->position() - 750) < 1.0, kTimeout);
    // Unlike a first start, a retry after playback leaves the player paused at the restored
    // position.
    QVERIFY(m_player->paused());
    QVERIFY(m_session->initialized());
    // The one fetch comes from the first start; the retry added neither a fetch nor a save.
    QCOMPARE(m_store->calls, QStringList { QStringLiteral("fetch 41") });
}

void TestPlayerSession::switchSavesOldEpisodeThenFetchesNew()
{
    // The same answer serves both episodes, so 51 also starts at 120 seconds. The seek to 300
    // below makes its saved minute differ from the remembered one.
    m_service->answer(PlayerFixture::kGetEpisodeResume, R"({"success":true,"message":2})");
    startSession(PlayerSession::Kind::Episode, 51);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    m_player->seek(300);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_session->lastPosition().value_or(0) - 300) < 0.5, kTimeout);

    m_session->switchEpisode(m_media->url(QStringLiteral("/media/clip.mp4")).toString(), 52);
    // The new id is not expected to be in place when switchEpisode() returns, so it is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(m_session->titleId(), 52, kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->position() - 120) < 1.0, kTimeout);
    const QStringList log = PlayerFixture::resumeLog(*m_service);
    // The old episode was left at 300 seconds, which is minute 5. Positions in the service's log
    // show the order in which the requests arrived.
    const qsizetype save = log.indexOf(QStringLiteral("save episode 51 5"));
    const qsizetype fetch = log.indexOf(QStringLiteral("fetch episode 52"));
    // indexOf() gives -1 for a missing entry. With save at 0 or above, fetch > save also fails
    // when the fetch never came.
    QVERIFY2(save >= 0 && fetch > save, qPrintable(log.join(QStringLiteral(", "))));
}

void TestPlayerSession::leavingWhileLoadingSendsNothing()
{
    startSession(PlayerSession::Kind::Movie, 61);
    // Called straight after start(), with no wait between them, so there is no watched position
    // worth saving yet.
    m_session->leave();
    QCOMPARE(m_store->calls.filter(QStringLiteral("save")), QStringList());
}

void TestPlayerSession::signedOutAsksNothingAndStillPlays()
{
    TokenStoreSync::remove(*m_tokens);
    const int before = m_service->requestCount();
    startSession(PlayerSession::Kind::Episode, 81);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    pauseAt(120);
    m_session->leave();
    // Counts requests at the service, not calls in the recorder: the recorder sits in front of the
    // adapter that holds the tokens, so it cannot show whether anything was sent.
    QCOMPARE(m_service->requestCount(), before);
}

void TestPlayerSession::streamRequestsCarryTheUserAgent()
{
    // A playlist makes the player open further addresses by itself, and those requests must carry
    // the same header as a plain file.
    for (const QString &path : { QStringLiteral("/media/clip.mp4"), QStringLiteral("/media/live.m3u8") }) {
        const qsizetype before = m_media->userAgents().size();
        startSession(PlayerSession::Kind::Stream, 0, path);
        // A stream plays at once and never asks for a remembered position.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
        const QStringList agents = m_media->userAgents().mid(before);
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!agents.isEmpty());
        for (const QString &agent : agents)
            QCOMPARE(agent, kUserAgent);
        // Stops the first stream so that playing() in the next round cannot be satisfied by it.
        m_player->stop();
    }
    QCOMPARE(m_store->calls, QStringList());
}

void TestPlayerSession::missingStreamShowsTheError()
{
    // Connected before the start so that an early failure is not missed.
    QSignalSpy failed(m_session.get(), &PlayerSession::failed);
    startSession(PlayerSession::Kind::Movie, 71, QStringLiteral("/media/missing.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kTimeout);
    QVERIFY(!m_session->initialized());
    QCOMPARE(m_session->errorMessage(), PlayerSession::kLoadFailedMessage);

    // Retry with a stream that exists clears the error.
    m_session->setVideoUrl(m_media->url(QStringLiteral("/media/clip.mp4")).toString());
    m_session->retry();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playing(), kTimeout);
    QVERIFY(m_session->errorMessage().isEmpty());
}

void TestPlayerSession::remotePlaylistCannotReadLocalFiles()
{
    // The segment is a real clip on this disk: only the protocol list keeps it out.
    QSignalSpy failed(m_session.get(), &PlayerSession::failed);
    startSession(PlayerSession::Kind::Stream, 0, QStringLiteral("/media/reads-local.m3u8"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kTimeout);
    // A duration of zero shows that the local clip was not opened, beyond the fact that an error
    // was shown.
    QCOMPARE(m_player->duration(), 0.0);
    QVERIFY(!m_player->playing());
    QCOMPARE(m_session->errorMessage(), PlayerSession::kLoadFailedMessage);
}

namespace {

// The language of the selected track of a kind; "off" when none is.
QString selectedLanguage(const QList<PlayerTrack> &tracks, int selected)
{
    for (const PlayerTrack &track : tracks)
        if (track.id == selected)
            return track.language;
    // Also reached after setSubtitleTrack(0), which turns subtitles off.
    return QStringLiteral("off");
}

// Gives the id of the first track in the language, or -1 when there is none.
int trackOf(const QList<PlayerTrack> &tracks, const QString &language)
{
    for (const PlayerTrack &track : tracks)
        if (track.language == language)
            return track.id;
    return -1;
}

} // namespace

// The languages chosen while watching a series start its next episode and, from the
// preferences file, the next run; another series keeps the file's own choice.
void TestPlayerSession::seriesTrackChoicesCarryToNextEpisodeAndNextRun()
{
    const QString clip = PlayerFixture::makeMultiTrackClip(m_dir.path(), 60);
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the multi-track clip");
    const QString url = QUrl::fromLocalFile(clip).toString();
    // Joins both choices into one text, audio first: "eng/off" is English sound without subtitles.
    const auto selected = [](MpvPlayer &player) {
        return selectedLanguage(player.audioTracks(), player.audioTrack()) + QLatin1Char('/')
            + selectedLanguage(player.subtitleTracks(), player.subtitleTrack());
    };
    const auto waitForTracks = [](MpvPlayer &player) {
        QTRY_VERIFY_WITH_TIMEOUT(player.audioTracks().size() == 2 && player.subtitleTracks().size() == 2, kTimeout);
    };

    m_session->setSeriesId(9);
    m_session->setKind(PlayerSession::Kind::Episode);
    m_session->setTitleId(1);
    m_session->setVideoUrl(url);
    m_session->start();
    waitForTracks(*m_player);
    // Only the audio half is compared, because the test assumes nothing about which subtitle the
    // file starts with.
    QTRY_COMPARE_WITH_TIMEOUT(
        selected(*m_player).section(QLatin1Char('/'), 0, 0), QStringLiteral("mya"), kTimeout); // the file's first
    m_player->setAudioTrack(trackOf(m_player->audioTracks(), QStringLiteral("eng")));
    QTRY_COMPARE_WITH_TIMEOUT(selected(*m_player).section(QLatin1Char('/'), 0, 0), QStringLiteral("eng"), kTimeout);
    m_player->setSubtitleTrack(trackOf(m_player->subtitleTracks(), QStringLiteral("eng")));
    QTRY_COMPARE_WITH_TIMEOUT(selected(*m_player), QStringLiteral("eng/eng"), kTimeout);

    // Plays the same file again. Its own first audio track is "mya", so "eng" after the switch can
    // only come from the remembered choice.
    m_session->switchEpisode(url, 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->titleId(), 2, kTimeout);
    waitForTracks(*m_player);
    QTRY_COMPARE_WITH_TIMEOUT(selected(*m_player), QStringLiteral("eng/eng"), kTimeout);
    // Subtitles turned off stay off for the series.
    m_player->setSubtitleTrack(0);
    QTRY_COMPARE_WITH_TIMEOUT(selected(*m_player), QStringLiteral("eng/off"), kTimeout);
    // Waits for the stored value itself. The key contains the series id, which keeps series 9 and
    // 10 apart.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_preferences->value(QStringLiteral("player_series_9_subtitle")).toString(), QStringLiteral("off"), kTimeout);
    m_session->leave();

    // Each expected text is matched as a prefix: series 9 is checked in full, series 10 only for
    // its audio, as "mya/" leaves the subtitle open.
    const struct
    {
        qint64 seriesId;
        QString expected;
    } runs[] = { { 9, QStringLiteral("eng/off") }, { 10, QStringLiteral("mya/") } };
    for (const auto &run : runs) {
        // A new run: new preferences read from the same file, a new player and session.
        m_preferences->sync();
        // Declared in this order so that destruction runs backwards: the session goes first, then
        // the player and the preferences it points to. No resume store is set, so these runs cover
        // track choices only.
        Preferences preferences(Preferences::defaultFilePath());
        MpvPlayer player(MpvPlayer::Output::None);
        PlayerSession session;
        session.setPreferences(&preferences);
        session.setPlayer(&player);
        session.setFixedUserAgent(kUserAgent);
        session.setSeriesId(run.seriesId);
        session.setKind(PlayerSession::Kind::Episode);
        session.setTitleId(3);
        session.setVideoUrl(url);
        session.start();
        waitForTracks(player);
        QTRY_VERIFY2_WITH_TIMEOUT(selected(player).startsWith(run.expected), qPrintable(selected(player)), kTimeout);
        session.leave();
    }
}

// A subtitle file from this computer joins the tracks and is shown; a link is refused.
void TestPlayerSession::addedSubtitleFileIsShown()
{
    const QString clip = PlayerFixture::makeMultiTrackClip(m_dir.path(), 30);
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the multi-track clip");
    m_session->setKind(PlayerSession::Kind::Movie);
    m_session->setTitleId(5);
    m_session->setVideoUrl(QUrl::fromLocalFile(clip).toString());
    m_session->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_player->subtitleTracks().size(), 2, kTimeout);

    QVERIFY(!m_player->addSubtitleFile(QUrl(QStringLiteral("http://127.0.0.1:1/extra.srt"))));
    // Relies on eng.srt being in the shared directory once the clip has been made.
    QVERIFY(m_player->addSubtitleFile(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("eng.srt")))));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->subtitleTracks().size(), 3, kTimeout);
    // The new track comes last in the list and becomes the selected one without a separate call.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->subtitleTrack(), m_player->subtitleTracks().constLast().id, kTimeout);
}

void TestPlayerSession::subtitleStyleIsRemembered_data()
{
    // A QVariant column lets a row store text where a number belongs, as a hand edit could.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("expected");
    QTest::newRow("as set") << QVariant(1.4) << 1.4;
    QTest::newRow("too large") << QVariant(9) << 2.0;
    QTest::newRow("too small") << QVariant(0.1) << 0.5;
    // Text that is no number gives the default of 1.0 and not a bound: read as zero, it would have
    // ended up at 0.5.
    QTest::newRow("not a number") << QVariant(QStringLiteral("huge")) << 1.0;
}

// The size and background set on one player are given to the next one; a hand-edited value
// outside the range reads as the nearest bound.
void TestPlayerSession::subtitleStyleIsRemembered()
{
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    m_player->setSubtitleScale(1.4);
    m_player->setSubtitleBackground(false);
    QCOMPARE(m_preferences->value(PlayerPreferences::kSubtitleScaleKey).toDouble(), 1.4);
    // Written after the player's own value was stored, so the next player meets the edited one.
    m_preferences->setValue(PlayerPreferences::kSubtitleScaleKey, stored);

    MpvPlayer next(MpvPlayer::Output::None);
    PlayerSession session;
    session.setPreferences(m_preferences.get());
    session.setPlayer(&next);
    // The style is applied by setPlayer() itself; nothing has been loaded or started at this
    // point.
    QCOMPARE(next.subtitleScale(), expected);
    QCOMPARE(next.subtitleBackground(), false);
    // Turns the background on again so that the false set above is not left behind for later
    // tests.
    m_player->setSubtitleBackground(true);
}

// Runs the slots under a QCoreApplication without a GUI, which is enough because each player is
// created with Output::None. The include below is needed because the Q_OBJECT class is defined in
// a source file.
QTEST_GUILESS_MAIN(TestPlayerSession)
#include "tst_player_session.moc"
