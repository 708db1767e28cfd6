#pragma once

#include "player/NowPlaying.h"

#include <QDBusObjectPath>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QVariantMap>

// NowPlaying as MPRIS2 on the session bus: the name org.mpris.MediaPlayer2.zentri, the object
// /org/mpris/MediaPlayer2 with its two interfaces (MprisAdaptors.h). Maps the player's state
// to MPRIS values and MPRIS calls to the player or to NowPlaying's requests; holds no player
// logic. Changes go out as one PropertiesChanged per interface per turn of the event loop;
// the position is read on demand, and a jump in it is announced with Seeked.
class MprisService : public QObject, public NowPlaying::Backend
{
    Q_OBJECT

public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.zentri");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // The speed menu's range.
    static constexpr double kMinimumRate = 0.5;
    static constexpr double kMaximumRate = 2.0;

    explicit MprisService(NowPlaying *source);
    ~MprisService() override;

    bool publish() override;
    void withdraw() override;

    // What the adaptors read.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    QDBusObjectPath trackPath() const;
    qlonglong positionMicroseconds() const;
    double rate() const;
    double volume() const;
    bool canGoNext() const { return m_source->canGoNext(); }
    bool canPlay() const;
    bool canSeek() const;

    // What the adaptors ask.
    void raise() { emit m_source->raiseRequested(); }
    void next();
    void play();
    void pause();
    void playPause();
    void stop() { emit m_source->stopRequested(); }
    void seekBy(qlonglong microseconds);
    void setPosition(const QDBusObjectPath &track, qlonglong microseconds);
    void setRate(double rate);
    void setVolume(double volume);

signals:
    // Relayed by the player adaptor as its Seeked signal.
    void seeked(qlonglong microseconds);

private:
    void watchPlayer();
    void changed(const QString &property);
    void flushChanges();
    void onPlaybackRestarted();

    NowPlaying *m_source;
    bool m_registered = false;
    QSet<QString> m_pendingChanges;
    bool m_flushQueued = false;
    bool m_seekPending = false;
    QList<QMetaObject::Connection> m_playerConnections;
};
