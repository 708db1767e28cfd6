/*
 * Runs one playback by reacting to the player's signals. start() opens the media; the first known
 * duration then leads either to a seek to the given position or to a question to the store, whose
 * answer starts playback. Position signals keep m_lastPosition current, and a change from playing
 * to not playing saves it. The callbacks for resuming and for switching episodes compare
 * m_generation with the value they captured, so a late one does nothing. Playback connections are
 * rebuilt by each start, while the subtitle style connection lasts as long as the player is set.
 */
#include "player/PlayerSession.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "player/MpvPlayer.h"
#include "player/PlayerUserAgent.h"

#include <QElapsedTimer>
#include <cmath>

PlayerSession::PlayerSession(QObject *parent)
    : QObject(parent)
    , m_trackChoices(nullptr)
{
    // Replaces the empty track choices from the initializer and creates m_playerPreferences, which
    // setPlayer relies on being there.
    setPreferences(AppContext::exists() ? &AppContext::instance().preferences() : nullptr);
}

void PlayerSession::setPreferences(Preferences *preferences)
{
    m_trackChoices = SeriesTrackChoices(preferences);
    m_playerPreferences = std::make_unique<PlayerPreferences>(preferences, nullptr);
}

PlayerSession::~PlayerSession()
{
    cancelSubscriptions();
}

void PlayerSession::setPlayer(MpvPlayer *player)
{
    if (player == m_player)
        return;
    cancelSubscriptions();
    disconnect(m_styleConnection);
    m_player = player;
    if (m_player) {
        // Applied before connecting: the handler below saves both values, so a signal raised by
        // the first call would store the player's own background over the remembered one.
        m_player->setSubtitleScale(m_playerPreferences->subtitleScale());
        m_player->setSubtitleBackground(m_playerPreferences->subtitleBackground());
        m_styleConnection = connect(m_player, &MpvPlayer::subtitleStyleChanged, this, [this] {
            m_playerPreferences->setSubtitleScale(m_player->subtitleScale());
            m_playerPreferences->setSubtitleBackground(m_player->subtitleBackground());
        });
    }
    emit playerChanged();
}

void PlayerSession::setResumeStore(ResumeStore *store)
{
    if (store == m_store)
        return;
    m_store = store;
    emit resumeStoreChanged();
}

void PlayerSession::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void PlayerSession::setVideoUrl(const QString &url)
{
    if (url == m_videoUrl)
        return;
    m_videoUrl = url;
    emit videoUrlChanged();
}

void PlayerSession::setTitleId(qint64 id)
{
    if (id == m_titleId)
        return;
    m_titleId = id;
    emit titleIdChanged();
}

void PlayerSession::setSeriesId(qint64 id)
{
    if (id == m_seriesId)
        return;
    m_seriesId = id;
    emit seriesIdChanged();
}

void PlayerSession::setUserAgent(const QString &userAgent)
{
    if (userAgent == m_userAgent)
        return;
    m_userAgent = userAgent;
    emit userAgentChanged();
}

void PlayerSession::start(std::optional<double> resumeFrom)
{
    // Raised before the player check, so even a start that fails makes earlier pending answers
    // stale.
    ++m_generation;
    cancelSubscriptions();
    if (!m_player) {
        qCWarning(lcPlayer) << "player session started without a player";
        setState(false, kLoadFailedMessage);
        emit failed();
        return;
    }
    m_resumeFrom = resumeFrom;
    // Seeking has to wait until the length is known; onDurationChanged uses this flag and
    // m_resumeFrom to finish the start.
    m_awaitingDuration = true;
    setResumedAt(-1);
    // Read at every start: the signed-in user (and so the text) may have changed.
    if (!m_fixedUserAgent.isEmpty())
        setUserAgent(m_fixedUserAgent);
    else
        setUserAgent(m_kind == Kind::Stream ? PlayerUserAgent::forStreams() : PlayerUserAgent::forPlayer());
    // Otherwise a "not playing" signal while the new media opens would count as a pause and save
    // the last position.
    m_wasPlaying = false;

    MediaRequest request;
    request.url = QUrl(m_videoUrl);
    request.userAgent = m_userAgent;
    // A title waits paused until its resume position is settled, so its beginning does not play
    // first; fetchAndSeekResumeTime then calls play().
    request.startPaused = m_kind != Kind::Stream;
    const SeriesTrackChoices::Choice tracks = m_trackChoices.of(m_seriesId);
    request.audioLanguage = tracks.audioLanguage;
    request.subtitleLanguage = tracks.subtitleLanguage;
    request.subtitlesOff = tracks.subtitlesOff;
    m_player->open(request);
    subscribe();

    setState(true, {});
    emit started();
}

void PlayerSession::subscribe()
{
    // The handles are kept so that these connections can be cut without touching the style
    // connection, which must survive a restart.
    m_subscriptions = {
        connect(m_player, &MpvPlayer::durationChanged, this, &PlayerSession::onDurationChanged),
        connect(m_player, &MpvPlayer::positionChanged, this, [this] { setLastPosition(m_player->position()); }),
        connect(m_player, &MpvPlayer::playingChanged, this, &PlayerSession::onPlayingChanged),
        connect(m_player, &MpvPlayer::errorOccurred, this, &PlayerSession::onError),
        connect(m_player, &MpvPlayer::tracksChosen, this,
            [this](const QString &audio, const QString &subtitle, bool subtitlesOff) {
                m_trackChoices.remember(m_seriesId, { audio, subtitle, subtitlesOff });
            }),
    };
}

void PlayerSession::cancelSubscriptions()
{
    for (const auto &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

void PlayerSession::onDurationChanged()
{
    // The duration may be signalled several times, or as 0 at first; the first positive value
    // after a start is the one acted on.
    const double duration = m_player->duration();
    if (!m_awaitingDuration || duration <= 0)
        return;
    m_awaitingDuration = false; // one-shot
    // In a 1200 s title a position of 300 is sought and playback stays paused; 1200 is not below
    // the duration, so the store is asked instead.
    if (m_resumeFrom && *m_resumeFrom < duration)
        m_player->seek(*m_resumeFrom);
    else
        fetchAndSeekResumeTime();
}

void PlayerSession::onPlayingChanged()
{
    const bool playing = m_player->playing();
    // Saves on the step from playing to not playing, so repeated "not playing" signals do not save
    // again.
    if (m_wasPlaying && !playing)
        saveResumeTime(m_lastPosition, {});
    m_wasPlaying = playing;
}

void PlayerSession::onError()
{
    // m_lastPosition is left as it is, because retry() resumes from it.
    setState(false, kLoadFailedMessage);
    emit failed();
}

void PlayerSession::fetchAndSeekResumeTime()
{
    if (m_kind == Kind::Stream || !m_store) {
        m_player->play();
        return;
    }
    // Captured now and compared when the answer arrives: by then another start, a switch or
    // leave() may have taken over.
    const quint64 generation = m_generation;
    const auto kind = m_kind == Kind::Movie ? ResumeStore::Kind::Movie : ResumeStore::Kind::Episode;
    m_store->fetchResumeMinutes(kind, m_titleId, this, [this, generation](std::optional<ResumeStore::Answer> answer) {
        if (generation != m_generation || !m_player)
            return;
        // An answer of 12 minutes seeks to 720 s and makes the start-over offer available. A
        // missing, unsuccessful or zero answer falls through to play() from the beginning.
        if (answer && answer->success && answer->minutes > 0) {
            m_player->seek(answer->minutes * 60.0);
            setResumedAt(answer->minutes * 60.0);
        }
        m_player->play();
    });
}

void PlayerSession::saveResumeTime(std::optional<double> position, std::function<void()> done)
{
    const auto finish = [&done] {
        if (done)
            done();
    };
    // A skipped save still calls `done`, since switchEpisode opens the next episode from that
    // callback.
    if (m_kind == Kind::Stream || !m_store || !position || *position < kMinimumSavedSeconds) {
        finish();
        return;
    }
    if (m_kind == Kind::Episode) {
        const qint64 now = m_clock();
        // Measured from the last attempt, whether or not it succeeded: after one at 20,000 ms, a
        // save at 29,999 is skipped and one at 30,000 goes out. Movies are not limited this way.
        if (m_lastSaveAttemptMs && now - *m_lastSaveAttemptMs < kEpisodeSaveIntervalMs) {
            finish();
            return;
        }
        m_lastSaveAttemptMs = now;
    }
    const auto kind = m_kind == Kind::Movie ? ResumeStore::Kind::Movie : ResumeStore::Kind::Episode;
    // Rounds down to whole minutes: 119 s is saved as 1, and 45 s as 0, which a later fetch treats
    // as nothing to resume.
    const int minutes = int(std::floor(*position / 60.0));
    // The store gets a callable function even when the caller passed none, so it can call it
    // without checking.
    m_store->saveResumeMinutes(
        kind, m_titleId, minutes, this, done ? std::move(done) : [] {});
}

void PlayerSession::retry()
{
    // A stream starts afresh; a title resumes where it broke off.
    const std::optional<double> remembered = m_kind == Kind::Stream ? std::nullopt : m_lastPosition;
    setState(false, {});
    // Cut before stop(), so that signals caused by stopping neither change the position nor
    // trigger a save.
    cancelSubscriptions();
    if (m_player)
        m_player->stop();
    start(remembered);
}

void PlayerSession::leave()
{
    saveResumeTime(m_lastPosition, {});
    // Drops a pending resume answer or episode switch, which would otherwise seek, play or open
    // media after the screen has been left.
    ++m_generation;
    cancelSubscriptions();
}

void PlayerSession::switchEpisode(const QString &url, qint64 episodeId)
{
    const quint64 generation = ++m_generation;
    // The save runs while m_titleId still names the old episode; the new id is set in the
    // callback, so the position is stored under the right title.
    saveResumeTime(m_lastPosition, [this, generation, url, episodeId] {
        // A later switch (or leaving) supersedes this one.
        if (generation != m_generation)
            return;
        setVideoUrl(url);
        setTitleId(episodeId);
        // The old episode's position must never be reported for the new one.
        setLastPosition(std::nullopt);
        setState(false, {});
        cancelSubscriptions();
        if (m_player)
            m_player->stop();
        start(std::nullopt);
    });
}

void PlayerSession::startOver()
{
    // m_resumedAt is -1 unless the store's position was used, so calling this without a resume
    // does not move playback.
    if (m_player && m_resumedAt >= 0)
        m_player->seek(0);
    setResumedAt(-1);
}

void PlayerSession::setResumedAt(double seconds)
{
    if (seconds == m_resumedAt)
        return;
    m_resumedAt = seconds;
    emit resumedAtChanged();
}

qint64 PlayerSession::steadyMilliseconds()
{
    // The timer starts at the first call, so the values mean something only as differences. That
    // first reading is about 0, which is why "no attempt yet" is an empty optional and not 0.
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

void PlayerSession::setState(bool initialized, const QString &error)
{
    // State and message share one signal, so they are compared and set together before it is
    // emitted.
    if (initialized == m_initialized && error == m_errorMessage)
        return;
    m_initialized = initialized;
    m_errorMessage = error;
    emit stateChanged();
}

void PlayerSession::setLastPosition(std::optional<double> position)
{
    if (position == m_lastPosition)
        return;
    m_lastPosition = position;
    emit lastPositionChanged();
}
