#pragma once

#include <QString>
#include <QUrl>

// What to open in the player: the link, the User-Agent sent with every request for it
// (manifest, segments, ranges), and how to start.
struct MediaRequest
{
    QUrl url;
    QString userAgent;
    // HLS playlists may reference segments over other protocols; the demuxer only
    // follows those listed here.
    bool allowHlsProtocols = false;
    bool startPaused = true;

    // True when the link, lower-cased, names an .m3u8 playlist.
    static bool looksLikeHls(const QString &link) { return link.toLower().contains(QStringLiteral(".m3u8")); }
};
