#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>

// Values fixed at deployment: where the service lives, third-party keys, links.
// Loaded once at start-up; immutable afterwards. Sources, later ones winning key by key:
//   1. the file shipped in the binary (:/config/zentri.ini, pointing at the sandbox),
//   2. the user's file <AppConfigLocation>/zentri.ini,
//   3. the file named by the ZENTRI_CONFIG environment variable.
struct DeploymentSettings
{
    QUrl serviceBaseUrl; // service origin + "/api"
    QUrl replayHost; // football replay / highlight host
    // A service or movie database request that sends and receives nothing for this long
    // ends with a time-out (media streams and downloads are not affected).
    std::chrono::seconds requestSilenceTimeout { 120 };
    QUrl tmdbApiOrigin; // "/3" is appended by the movie database client
    QUrl tmdbImageOrigin; // "/t/p/w200" is appended for profile pictures
    QString tmdbApiKey;
    QString guestEmail; // User-Agent e-mail when nobody is signed in
    QString vlcStreamingHost; // host every link handed to VLC is rewritten to
    QUrl facebookUrl;
    QUrl tiktokUrl;
    QUrl telegramUrl;
    QByteArray decryptKey; // each exactly 32 bytes (AES-256)
    QByteArray velaKey;
    QByteArray playlistKey;

    // Problems found while loading (a rejected value keeps the previous source's value).
    QStringList warnings;

    // Loads the three sources above.
    static DeploymentSettings load();
    // Loads the shipped defaults, then each file of `overrideFiles` in order.
    static DeploymentSettings loadFrom(const QStringList &overrideFiles);

    // True for http(s) URLs whose host is loopback (127.0.0.0/8, ::1, localhost).
    static bool isLoopback(const QUrl &url);
};
