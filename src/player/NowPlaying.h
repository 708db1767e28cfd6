#pragma once

#include "player/MpvPlayer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <memory>

// What a player screen tells the desktop about the title it plays, and what the desktop may
// ask of it (media keys, the panel that shows what plays). While `active`, the player is
// published; Linux: MPRIS2 on the session bus (see MprisService). Transport (play, pause,
// seek, volume) goes straight to the player; what only the screen can do (the next episode,
// leaving, the speed it keeps for the run, raising its window) comes back as a request.
class NowPlaying : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // QML numbers are doubles: whole ids stay exact up to 2^53 (and qmllint of Qt 6.4 knows no
    // 64-bit integer type).
    Q_PROPERTY(double trackId READ trackIdNumber WRITE setTrackIdNumber NOTIFY metadataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY metadataChanged)
    // The series of an episode; empty for a movie.
    Q_PROPERTY(QString album READ album WRITE setAlbum NOTIFY metadataChanged)
    // The episode's place in its series (1 = first); 0 when there is none.
    Q_PROPERTY(int trackNumber READ trackNumber WRITE setTrackNumber NOTIFY metadataChanged)
    Q_PROPERTY(QString artUrl READ artUrl WRITE setArtUrl NOTIFY metadataChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext WRITE setCanGoNext NOTIFY canGoNextChanged)
    // True while the desktop can see the player (the name is ours on the bus).
    Q_PROPERTY(bool published READ published NOTIFY publishedChanged)

public:
    // One platform's way of telling the desktop; made for this platform by the constructor.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        // False when the desktop cannot be told (no bus, the name taken); logged by the backend.
        virtual bool publish() = 0;
        virtual void withdraw() = 0;
    };

    explicit NowPlaying(QObject *parent = nullptr);
    ~NowPlaying() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    qint64 trackId() const { return m_trackId; }
    double trackIdNumber() const { return double(m_trackId); }
    void setTrackIdNumber(double id) { setTrackId(qint64(id)); }
    void setTrackId(qint64 id);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString album() const { return m_album; }
    void setAlbum(const QString &album);
    int trackNumber() const { return m_trackNumber; }
    void setTrackNumber(int number);
    QString artUrl() const { return m_artUrl; }
    void setArtUrl(const QString &url);
    bool canGoNext() const { return m_canGoNext; }
    void setCanGoNext(bool can);
    bool published() const { return m_published; }

signals:
    void activeChanged();
    void playerChanged();
    void metadataChanged();
    void canGoNextChanged();
    void publishedChanged();

    void nextRequested();
    void stopRequested();
    void raiseRequested();
    void rateRequested(double rate);

private:
    void setPublished(bool published);
    template <typename T> void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit metadataChanged();
    }

    bool m_active = false;
    QPointer<MpvPlayer> m_player;
    qint64 m_trackId = 0;
    QString m_title;
    QString m_album;
    int m_trackNumber = 0;
    QString m_artUrl;
    bool m_canGoNext = false;
    bool m_published = false;
    std::unique_ptr<Backend> m_backend;
};
