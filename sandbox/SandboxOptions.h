#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Command line of zentri-sandbox. Ports: -1 means "the port of the deployment file", 0 a free
// port chosen by the system.
struct SandboxOptions
{
    QString dataDir;
    QString configFile;
    bool prepareOnly = false;
    bool ephemeral = false;
    bool logRequests = false;
    bool exitWithParent = false;
    int servicePort = -1;
    int replayPort = -1;
    int tmdbPort = -1;
    std::optional<quint32> seed;
    std::optional<int> largeDownloadMiB;
    std::optional<int> catalogueMovies;
    std::optional<QString> macVersion;
    std::optional<int> macShow;
    std::optional<int> macForce;
    QStringList faults; // JSON fault rules, one per option

    // Parses the process arguments; on a usage error prints it and returns nothing.
    static std::optional<SandboxOptions> parse(const QStringList &arguments);
};
