#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The sandbox reads the same deployment file as the client (shipped copy first, then the file
// named by ZENTRI_CONFIG, then an explicit --config file), so keys and ports always agree.
struct SandboxSettings
{
    QUrl serviceBaseUrl; // origin + API path ("/api")
    QUrl replayHost;
    QUrl tmdbApiOrigin;
    QString tmdbApiKey;
    QByteArray decryptKey;
    QByteArray velaKey;
    QByteArray playlistKey;

    QString demoEmail;
    QString demoPassword;
    quint32 seed = 1;
    QString macVersion;
    int macShow = 1;
    int macForce = 0;
    int largeDownloadMiB = 64;
    int catalogueMovies = 2400; // movies in the generated catalogue

    QStringList warnings;

    static SandboxSettings load(const QString &extraFile);

    QString apiPath() const; // "/api": the path part of the service base URL, no trailing slash
};
