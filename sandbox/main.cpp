// zentri-sandbox: the local stand-in of the Zentri Movie service. See SandboxOptions for the
// command line; the ports line on stdout is what scripts and tests wait for.

#include "FaultInjector.h"
#include "SandboxContext.h"
#include "SandboxOptions.h"
#include "SandboxServer.h"
#include "SandboxSettings.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

// Qt's warning about a missing XDG_RUNTIME_DIR says nothing useful about a headless server.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int portOr(int optionPort, const QUrl &url, int fallback)
{
    return optionPort >= 0 ? optionPort : url.port(fallback);
}

} // namespace

int main(int argc, char *argv[])
{
    // Stop signals are taken by sigwait() at the end of main. They are blocked first thing,
    // before Qt or the servers start threads, so that no other thread receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Pictures are drawn with QPainter (fonts need a GUI application), never shown.
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentri-sandbox"));

    const std::optional<SandboxOptions> options = SandboxOptions::parse(QCoreApplication::arguments());
    if (!options)
        return 2;
    SandboxSettings settings = SandboxSettings::load(options->configFile);
    for (const QString &w : std::as_const(settings.warnings))
        std::fprintf(stderr, "zentri-sandbox: settings: %s\n", qPrintable(w));
    if (options->seed)
        settings.seed = *options->seed;
    if (options->largeDownloadMiB)
        settings.largeDownloadMiB = *options->largeDownloadMiB;
    if (options->catalogueMovies)
        settings.catalogueMovies = *options->catalogueMovies;
    if (options->macVersion)
        settings.macVersion = *options->macVersion;
    if (options->macShow)
        settings.macShow = *options->macShow;
    if (options->macForce)
        settings.macForce = *options->macForce;
    if (settings.decryptKey.size() != 32 || settings.velaKey.size() != 32 || settings.playlistKey.size() != 32) {
        std::fprintf(stderr, "zentri-sandbox: the three crypto keys must be set (32 characters each)\n");
        return 2;
    }

    MediaLibrary media(options->dataDir);
    // An explicit size of the large download file is made even when the other media exist.
    if (options->prepareOnly || !media.isReady() || options->largeDownloadMiB) {
        if (!media.prepare(settings.largeDownloadMiB))
            return 1;
        if (options->prepareOnly) {
            std::fprintf(stderr, "zentri-sandbox: media ready in %s/media\n", qPrintable(options->dataDir));
            return 0;
        }
    }

    if (options->exitWithParent) {
#ifdef __linux__
        // The parent's end arrives as SIGTERM, which the sigwait() below takes like any stop.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1)
            return 0; // the parent is already gone
#endif
    }

    SandboxContext ctx(settings, options->dataDir, options->ephemeral);
    ctx.logRequests = options->logRequests;
    for (const QString &text : options->faults) {
        QString error;
        const std::optional<FaultRule> rule
            = FaultRule::fromJson(QJsonDocument::fromJson(text.toUtf8()).object(), &error);
        if (!rule) {
            std::fprintf(stderr, "zentri-sandbox: --fault %s: %s\n", qPrintable(text), qPrintable(error));
            return 2;
        }
        ctx.faults.add(*rule);
    }

    SandboxServer server(ctx);
    QString error;
    if (!server.bind(portOr(options->servicePort, settings.serviceBaseUrl, 8470),
            portOr(options->replayPort, settings.replayHost, 8471),
            portOr(options->tmdbPort, settings.tmdbApiOrigin, 8472), &error)) {
        std::fprintf(stderr, "zentri-sandbox: %s\n", qPrintable(error));
        return 1;
    }
    const QString host = QStringLiteral("http://127.0.0.1:");
    ctx.origins.service = host + QString::number(server.servicePort());
    ctx.origins.api = ctx.origins.service + settings.apiPath();
    ctx.origins.replay = host + QString::number(server.replayPort());
    ctx.origins.tmdb = host + QString::number(server.tmdbPort());
    server.start();

    std::fprintf(stderr, "zentri-sandbox: service API %s, replay host %s, movie database %s\n",
        qPrintable(ctx.origins.api), qPrintable(ctx.origins.replay), qPrintable(ctx.origins.tmdb));
    // The one place a secret is printed: the demo password is a sandbox setting meant to be typed in.
    std::fprintf(stderr, "zentri-sandbox: demo account %s, password %s\n", qPrintable(settings.demoEmail),
        qPrintable(settings.demoPassword));
    std::fprintf(stdout, "ZENTRI_SANDBOX_READY service=%d replay=%d tmdb=%d\n", server.servicePort(),
        server.replayPort(), server.tmdbPort());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "zentri-sandbox: stopping\n");
    // Accounts are saved after every change, so nothing is lost by not waiting for idle
    // keep-alive connections (httplib would hold each for its keep-alive timeout).
    server.stopListening();
    std::fflush(stderr);
    std::_Exit(0);
}
