/*
 * Keeps the state a player screen shows to the desktop and switches the platform backend on and
 * off with it. The metadata setters go through assign(), so setting an equal value emits nothing.
 */
#include "player/NowPlaying.h"

#include "player/MpvPlayer.h"

#if defined(Q_OS_LINUX)
#include "player/MprisService.h"
#endif

NowPlaying::NowPlaying(QObject *parent)
    : QObject(parent)
{
#if defined(Q_OS_LINUX)
    // On other platforms m_backend stays null: active still changes, but published remains false.
    m_backend = std::make_unique<MprisService>(this);
#endif
}

NowPlaying::~NowPlaying()
{
    if (m_backend && m_published)
        m_backend->withdraw();
}

void NowPlaying::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (!m_backend)
        return;
    if (active) {
        // publish() can fail, which leaves active true and published false. Another
        // setActive(true) returns early, so a new attempt needs setActive(false) first.
        setPublished(m_backend->publish());
    } else if (m_published) {
        m_backend->withdraw();
        setPublished(false);
    }
}

void NowPlaying::setPlayer(MpvPlayer *player)
{
    if (player == m_player)
        return;
    m_player = player;
    emit playerChanged();
}

void NowPlaying::setTrackId(qint64 id)
{
    assign(m_trackId, id);
}
void NowPlaying::setTitle(const QString &title)
{
    assign(m_title, title);
}
void NowPlaying::setAlbum(const QString &album)
{
    assign(m_album, album);
}
void NowPlaying::setTrackNumber(int number)
{
    assign(m_trackNumber, number);
}
void NowPlaying::setArtUrl(const QString &url)
{
    assign(m_artUrl, url);
}

void NowPlaying::setCanGoNext(bool can)
{
    if (can == m_canGoNext)
        return;
    m_canGoNext = can;
    emit canGoNextChanged();
}

void NowPlaying::setPublished(bool published)
{
    if (published == m_published)
        return;
    m_published = published;
    emit publishedChanged();
}
