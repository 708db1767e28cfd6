#include "app/Startup.h"

#include "account/CurrentUser.h"
#include "app/ApplicationContext.h"
#include "app/BackgroundNotifier.h"
#include "app/CrashReports.h"
#include "app/ErrorReport.h"
#include "app/ErrorReporter.h"
#include "app/ReportingApplication.h"
#include "app/SingleInstance.h"
#include "app/WindowMemory.h"
#include "app/WindowPreparer.h"
#include "base/Logging.h"
#include "downloads/DownloadLedger.h"
#include "downloads/DownloadManager.h"
#include "platform/DesktopNotifications.h"
#include "player/MpvRuntime.h"
#include "ui/AppFonts.h"
#include "ui/RemoteImageProvider.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <algorithm>
#include <clocale>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

void Startup::prepareProcess()
{
#ifdef __GLIBC__
    // Before any thread starts: every player starts a dozen threads, and with glibc's default
    // of eight arenas per core each new one may get an arena of its own that is never given
    // back; two keep the memory of repeated player screens flat (bench_screen_cycles).
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
#endif
    // libmpv renders through OpenGL; the scene graph must use it before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    applyStyle();
#ifdef Q_OS_UNIX
    // Chromium refuses to start its sandbox as root (containers, CI machines).
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // The embedded web player shares GL contexts with the scene graph; this must precede
    // the application object.
    QtWebEngineQuick::initialize();
}

void Startup::applyStyle()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void Startup::prepareApplication()
{
    // libmpv refuses to start under locales whose decimal separator is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName(QStringLiteral("Zentri"));
    QCoreApplication::setApplicationName(QStringLiteral("Zentri Movie"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTRI_VERSION));
    // Wayland compositors and docks find the icon and name through the installed entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZENTRI_APP_ID));
    AppFonts::load();
}

void Startup::prepareEngine(QQmlEngine &engine)
{
    // Qt 6.4 does not look in the resource root, where the compiled module lives.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(RemoteImageProvider::kProviderId), new RemoteImageProvider);
    ErrorReporter::watchEngine(engine);
}

void Startup::startErrorReporting(ApplicationContext &context, const QString &crashReportPath)
{
    ErrorReporter *reporter = context.errorReporter();
    reporter->install();
    if (const std::optional<QJsonObject> crash = CrashReports::takePending(crashReportPath))
        reporter->sendPrepared(*crash);
    CurrentUser *user = context.currentUser();
    const auto keepUserForCrashes = [user] { CrashReports::setUserInfo(ErrorReport::userInfo(user->user())); };
    QObject::connect(user, &CurrentUser::userChanged, reporter, keepUserForCrashes);
    keepUserForCrashes();
    CrashReports::install(crashReportPath);
}

void Startup::resumeUnfinishedDownloads(
    DownloadEngine &engine, DownloadLedger &ledger, SnackbarBus &snackbars, const QString &folder)
{
    // Nothing to carry on: no folder is made and nothing is said.
    const QList<DownloadRow> rows = ledger.rows();
    if (std::all_of(
            rows.cbegin(), rows.cend(), [&](const DownloadRow &row) { return ledger.isComplete(row.filename); }))
        return;
    // The transfers belong to the engine and their reports to the ledger; the list this
    // restore builds is not needed once it has restarted them.
    DownloadManager restore(engine, ledger, snackbars, folder);
    restore.setUp();
}

bool Startup::handOverToRunningCopy(SingleInstance &instance, int *exitCode)
{
    switch (instance.claim()) {
    case SingleInstance::Claim::Running:
        return false;
    case SingleInstance::Claim::Unavailable:
        // Still usable, only without the hand-over.
        qCWarning(lcApp) << "could not listen for other launches:" << instance.errorString();
        return false;
    case SingleInstance::Claim::AnotherRunning:
        break;
    }
    if (instance.handOver(QCoreApplication::arguments().mid(1))) {
        *exitCode = 0;
    } else {
        std::fprintf(stderr, "zentri: Zentri Movie is already running, but %s.\n", qPrintable(instance.errorString()));
        *exitCode = 1;
    }
    return true;
}

int Startup::run(int argc, char *argv[])
{
    prepareProcess();
    ReportingApplication app(argc, argv);
    prepareApplication();
    app.setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zentriicon.png")));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Zentri Movie"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(app);

    // Before anything opens the download store: one copy per user owns it.
    SingleInstance instance(SingleInstance::defaultName());
    if (int exitCode = 0; handOverToRunningCopy(instance, &exitCode))
        return exitCode;

    // The playback runtime must load before anything is shown; without it there is no app.
    QString mpvError;
    if (!MpvRuntime::initialize(&mpvError)) {
        std::fprintf(stderr, "zentri: the media player could not start: %s\n", qPrintable(mpvError));
        return 1;
    }

    ApplicationContext context(DeploymentSettings::load());
    startErrorReporting(context, CrashReports::defaultPath());

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Zentri/ui/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    DesktopNotifications notifications;
    BackgroundNotifier notifier(
        *context.downloadEngine(), *context.updateOffers(), *context.navigator(), notifications);
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        notifier.setWindow(window);
        const QRect normalGeometry = WindowPreparer::prepare(window, WindowMemory::load(context.preferences()));
        auto *memory = new WindowMemory(window, context.preferences(), normalGeometry);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, memory, &WindowMemory::save);
        QObject::connect(
            &instance, &SingleInstance::launchedAgain, window, [window] { WindowPreparer::bringForward(window); });
    }
    // Unfinished downloads carry on without waiting for their screen (after the notices are
    // listening, so one that ends while the window is away is told).
    resumeUnfinishedDownloads(
        *context.downloadEngine(), *context.downloadLedger(), *context.snackbarBus(), DownloadManager::defaultFolder());
    return app.exec();
}
