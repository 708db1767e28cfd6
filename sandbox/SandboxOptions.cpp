/*
 * Turns the process arguments into one options object, or into nothing when an argument cannot be
 * used. Qt's parser first checks option names and missing values; the numeric options then pass
 * through a shared range check that prints each bad number and carries on, so one run can report
 * several mistakes. Options that were left out keep the defaults of the struct or stay empty
 * optionals, so a given 0 can be told from no answer at all.
 */
#include "SandboxOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

std::optional<SandboxOptions> SandboxOptions::parse(const QStringList &arguments)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Local stand-in of the Zentri Movie service, its replay host and the movie database."));
    p.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Folder for the sample media and the saved accounts (default ./sandbox-data)."),
        QStringLiteral("dir"), QStringLiteral("sandbox-data"));
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("An extra settings file read after the shipped one and ZENTRI_CONFIG."), QStringLiteral("file"));
    const QCommandLineOption prepare(
        QStringLiteral("prepare"), QStringLiteral("Make the sample media if missing, then exit."));
    const QCommandLineOption ephemeral(
        QStringLiteral("ephemeral"), QStringLiteral("Keep accounts in memory only (tests)."));
    const QCommandLineOption logRequests(
        QStringLiteral("log-requests"), QStringLiteral("Print one line per request (method, path, status)."));
    const QCommandLineOption exitWithParent(QStringLiteral("exit-with-parent"),
        QStringLiteral("Stop when the process that started the sandbox ends (tests, scripts)."));
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("Service API on n, replay host on n+1, movie database on n+2; 0 picks free ports."),
        QStringLiteral("n"));
    const QCommandLineOption servicePort(
        QStringLiteral("service-port"), QStringLiteral("Port of the service API."), QStringLiteral("n"));
    const QCommandLineOption replayPort(
        QStringLiteral("replay-port"), QStringLiteral("Port of the replay host."), QStringLiteral("n"));
    const QCommandLineOption tmdbPort(
        QStringLiteral("tmdb-port"), QStringLiteral("Port of the movie database."), QStringLiteral("n"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Catalogue seed."), QStringLiteral("n"));
    const QCommandLineOption large(QStringLiteral("large-download-mib"),
        QStringLiteral("Size of the large download file made at set-up (0: none)."), QStringLiteral("n"));
    const QCommandLineOption catalogueMovies(QStringLiteral("catalogue-movies"),
        QStringLiteral("Movies in the generated catalogue (default 2400; the first 2400 never change)."),
        QStringLiteral("n"));
    const QCommandLineOption macVersion(
        QStringLiteral("mac-version"), QStringLiteral("Version in the update record."), QStringLiteral("v"));
    const QCommandLineOption macShow(
        QStringLiteral("mac-show"), QStringLiteral("macshow of the update record (0/1)."), QStringLiteral("n"));
    const QCommandLineOption macForce(
        QStringLiteral("mac-force"), QStringLiteral("macforce of the update record (0/1)."), QStringLiteral("n"));
    const QCommandLineOption fault(QStringLiteral("fault"),
        QStringLiteral("A fault rule as JSON, e.g. {\"path\":\"/api/login\",\"status\":500}; repeatable."),
        QStringLiteral("json"));
    p.addOptions({ dataDir, config, prepare, ephemeral, logRequests, exitWithParent, port, servicePort, replayPort,
        tmdbPort, seed, large, catalogueMovies, macVersion, macShow, macForce, fault });
    // parse() is used because it returns false on an unknown option or a missing value, where
    // process() would end the program itself. It does not act on --help either, which is why that
    // option is tested by hand below.
    if (!p.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(p.errorText()));
        return std::nullopt;
    }
    if (p.isSet(QStringLiteral("help"))) {
        std::fprintf(stdout, "%s", qPrintable(p.helpText()));
        std::exit(0);
    }

    SandboxOptions o;
    // Resolved against the working directory at start-up, so a later change of directory does not
    // move the data folder.
    o.dataDir = QDir(p.value(dataDir)).absolutePath();
    // Empty when the option is absent; SandboxSettings::load skips an empty path.
    o.configFile = p.value(config);
    o.prepareOnly = p.isSet(prepare);
    o.ephemeral = p.isSet(ephemeral);
    o.logRequests = p.isSet(logRequests);
    o.exitWithParent = p.isSet(exitWithParent);
    // Repeated options are collected in the order given. The JSON stays plain text here and is not
    // checked.
    o.faults = p.values(fault);

    // The helper returns nothing both for an absent option and for a bad one. This flag tells the
    // two apart and is tested once, after all the numbers have been read.
    bool ok = true;
    const auto integer = [&](const QCommandLineOption &opt, int min, int max) -> std::optional<int> {
        if (!p.isSet(opt))
            return std::nullopt;
        bool good = false;
        // The whole text has to be a number: "12x" fails in toInt, while 2 for --mac-show parses
        // but falls outside 0 to 1. Both end in the same message.
        const int v = p.value(opt).toInt(&good);
        if (!good || v < min || v > max) {
            std::fprintf(stderr, "--%s: expected a number from %d to %d\n", qPrintable(opt.names().first()), min, max);
            ok = false;
            return std::nullopt;
        }
        return v;
    };
    // Read before the three single-port options so that those can override it: --port 8000 with
    // --replay-port 9000 gives 8000, 9000 and 8002. The limit is 65533 because n+2 must still be a
    // valid port.
    if (const auto v = integer(port, 0, 65533)) {
        o.servicePort = *v;
        // Zero is passed on unchanged; adding 1 or 2 to it would ask for ports 1 and 2 instead of
        // free ones.
        o.replayPort = *v == 0 ? 0 : *v + 1;
        o.tmdbPort = *v == 0 ? 0 : *v + 2;
    }
    if (const auto v = integer(servicePort, 0, 65535))
        o.servicePort = *v;
    if (const auto v = integer(replayPort, 0, 65535))
        o.replayPort = *v;
    if (const auto v = integer(tmdbPort, 0, 65535))
        o.tmdbPort = *v;
    if (const auto v = integer(seed, 0, INT_MAX))
        o.seed = static_cast<quint32>(*v);
    // An empty result is stored as it is, so 0 (make no file) stays distinct from an option that
    // was not given.
    o.largeDownloadMiB = integer(large, 0, 16384);
    o.catalogueMovies = integer(catalogueMovies, 100, 200000);
    if (p.isSet(macVersion))
        o.macVersion = p.value(macVersion);
    o.macShow = integer(macShow, 0, 1);
    o.macForce = integer(macForce, 0, 1);
    if (!ok)
        return std::nullopt;
    return o;
}
