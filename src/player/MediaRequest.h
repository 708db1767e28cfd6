#pragma once

#include <QString>
#include <QUrl>

// What to open in the player: the link, the User-Agent sent with every request for it
// (manifest, segments, ranges), and how to start.
struct MediaRequest
{
    QUrl url;
    QString userAgent;
    bool startPaused = true;
    // The languages to pick tracks by, as the file names them (mpv's alang / slang); empty
    // leaves mpv's own choice. `subtitlesOff` starts without subtitles.
    QString audioLanguage;
    QString subtitleLanguage;
    bool subtitlesOff = false;

    // A link on the network may lead the demuxer (an HLS playlist's segments and keys) only
    // to network protocols: a remote playlist must never make the player read local files.
    bool networkOnly() const
    {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    }
    // The demuxer's protocol list for such links.
    static constexpr const char *kNetworkProtocols = "http,https,tcp,tls,crypto,hls";
};
