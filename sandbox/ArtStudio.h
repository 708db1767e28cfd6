#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

// Draws every picture the sandbox hands out (posters, banners, team logos, channel posters,
// portraits, profile pictures) as PNG, deterministically from a key. Results are cached.
class ArtStudio
{
public:
    enum class Kind { Poster, Banner, TeamLogo, ChannelPoster, Portrait, Avatar };

    QByteArray picture(Kind kind, const QString &key, const QString &title, const QString &subtitle = QString());

private:
    QByteArray render(Kind kind, const QString &key, const QString &title, const QString &subtitle) const;

    QMutex m_mutex;
    QHash<QString, QByteArray> m_cache;
};
