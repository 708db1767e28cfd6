#pragma once

#include "player/PlayerPreferences.h"
#include "player/ResumeStore.h"
#include "player/SeriesTrackChoices.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <optional>

class MpvPlayer;
class Preferences;

// The rules of one playback screen, without any video: open the stream with the signed-in
// user's User-Agent (the stream player's for Stream, the movie player's otherwise), jump to the remembered position,
// report the position while watching, recover after an error, switch episodes. Drives an MpvPlayer and a ResumeStore.
//
// Kinds: Movie and Episode remember positions; Stream (football, TV) starts at once and
// remembers nothing. An episode of `seriesId` starts with the audio and subtitle languages last
// chosen for that series, and a choice the user makes is remembered for it. The subtitle size
// and background the user sets are kept in PlayerPreferences and given to every player.
class PlayerSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(ResumeStore *resumeStore READ resumeStore WRITE setResumeStore NOTIFY resumeStoreChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl NOTIFY videoUrlChanged)
    // QML numbers are doubles: whole ids stay exact up to 2^53 (and qmllint of Qt 6.4 knows no
    // 64-bit integer type).
    Q_PROPERTY(double titleId READ titleIdNumber WRITE setTitleIdNumber NOTIFY titleIdChanged)
    // QML numbers are doubles: whole ids stay exact up to 2^53 (and qmllint of Qt 6.4 knows no
    // 64-bit integer type).
    Q_PROPERTY(double seriesId READ seriesIdNumber WRITE setSeriesIdNumber NOTIFY seriesIdChanged)
    // The User-Agent of the latest start.
    Q_PROPERTY(QString userAgent READ userAgent NOTIFY userAgentChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(double lastPosition READ lastPositionOrMinusOne NOTIFY lastPositionChanged)
    // Seconds of the remembered position the latest start jumped to; -1 when it started from
    // the beginning. The screen offers to start over from it.
    Q_PROPERTY(double resumedAt READ resumedAt NOTIFY resumedAtChanged)

public:
    enum class Kind { Movie, Episode, Stream };
    Q_ENUM(Kind)

    static inline const QString kLoadFailedMessage
        = QStringLiteral("Failed to load video. Please check your connection and try again.");
    // Positions below this are never reported; the episode screen reports at most once per
    // this interval.
    static constexpr double kMinimumSavedSeconds = 10;
    static constexpr qint64 kEpisodeSaveIntervalMs = 10'000;

    // Milliseconds on a monotonic clock; the episode save interval is measured with it.
    using Clock = std::function<qint64()>;

    explicit PlayerSession(QObject *parent = nullptr);
    ~PlayerSession() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    ResumeStore *resumeStore() const { return m_store; }
    void setResumeStore(ResumeStore *store);
    // Where the series' track choices are kept; the application's preferences by default.
    // Set it before the player.
    void setPreferences(Preferences *preferences);
    qint64 seriesId() const { return m_seriesId; }
    double seriesIdNumber() const { return double(m_seriesId); }
    void setSeriesIdNumber(double id) { setSeriesId(qint64(id)); }
    void setSeriesId(qint64 id);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString videoUrl() const { return m_videoUrl; }
    void setVideoUrl(const QString &url);
    qint64 titleId() const { return m_titleId; }
    double titleIdNumber() const { return double(m_titleId); }
    void setTitleIdNumber(double id) { setTitleId(qint64(id)); }
    void setTitleId(qint64 id);
    QString userAgent() const { return m_userAgent; }
    // Every start uses this User-Agent instead of the signed-in user's; empty undoes it.
    void setFixedUserAgent(const QString &userAgent) { m_fixedUserAgent = userAgent; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    bool initialized() const { return m_initialized; }
    QString errorMessage() const { return m_errorMessage; }
    std::optional<double> lastPosition() const { return m_lastPosition; }
    double lastPositionOrMinusOne() const { return m_lastPosition.value_or(-1); }
    double resumedAt() const { return m_resumedAt; }

    // Opens the stream. With `resumeFrom` shorter than the stream, seeks there and stays
    // paused; otherwise asks the store for the remembered position, seeks, and plays.
    void start(std::optional<double> resumeFrom);
    Q_INVOKABLE void start() { start(std::nullopt); }
    // From the error view: a fresh start at the last known position, paused there.
    Q_INVOKABLE void retry();
    // The page is about to close: report the position (not awaited) and stop listening.
    Q_INVOKABLE void leave();
    // Reports the current episode's position, waits for that, then opens the new episode
    // and asks the store for its remembered position.
    Q_INVOKABLE void switchEpisode(const QString &url, qint64 episodeId);
    // Declines the resume: back to the beginning, and the offer is gone.
    Q_INVOKABLE void startOver();

signals:
    void playerChanged();
    void resumeStoreChanged();
    void kindChanged();
    void videoUrlChanged();
    void titleIdChanged();
    void seriesIdChanged();
    void userAgentChanged();
    void stateChanged();
    void lastPositionChanged();
    void resumedAtChanged();
    // The error view must be visible: leave the full-window mode.
    void failed();
    // A set-up has finished; the surface may enter its full-window mode.
    void started();

private:
    void subscribe();
    void cancelSubscriptions();
    void onDurationChanged();
    void onPlayingChanged();
    void onError();
    void fetchAndSeekResumeTime();
    void saveResumeTime(std::optional<double> position, std::function<void()> done);
    void setState(bool initialized, const QString &error);
    void setLastPosition(std::optional<double> position);
    void setUserAgent(const QString &userAgent);
    void setResumedAt(double seconds);
    static qint64 steadyMilliseconds();

    QPointer<MpvPlayer> m_player;
    QPointer<ResumeStore> m_store;
    Kind m_kind = Kind::Movie;
    QString m_videoUrl;
    qint64 m_titleId = 0;
    qint64 m_seriesId = 0;
    SeriesTrackChoices m_trackChoices;
    std::unique_ptr<PlayerPreferences> m_playerPreferences;
    QMetaObject::Connection m_styleConnection;
    QString m_userAgent;
    QString m_fixedUserAgent;
    Clock m_clock = &PlayerSession::steadyMilliseconds;

    bool m_initialized = false;
    QString m_errorMessage;
    std::optional<double> m_lastPosition;
    std::optional<double> m_resumeFrom;
    double m_resumedAt = -1;
    bool m_awaitingDuration = false;
    bool m_wasPlaying = false;
    std::optional<qint64> m_lastSaveAttemptMs;
    // Bumped by every set-up and switch, so that answers meant for an earlier one are dropped.
    quint64 m_generation = 0;
    QList<QMetaObject::Connection> m_subscriptions;
};
