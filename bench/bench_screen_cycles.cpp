// Memory across player screen cycles: in a real window, opens the movie player screen on the
// sandbox's MP4, waits for its first frame, goes back (the screen's own back arrow) and waits
// until the screen is destroyed and the player's threads have ended (the thread count is back at
// what it was after the first cycle), N times. Prints private (anonymous) memory and RSS after
// each cycle, then the growth per cycle after the fifth as a least-squares slope over those
// samples (a difference of two samples swings with whatever one of them caught).
//
//   bench_screen_cycles [cycles] [media URL]
//
// Without a URL the real zentri-sandbox is started on free ports (media made on first use).
// Needs OpenGL: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa).

#include "BenchWait.h"
#include "ProcessMemory.h"
#include "SandboxProcess.h"
#include "StackWindow.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "config/DeploymentSettings.h"
#include "navigation/Navigator.h"
#include "player/MpvRuntime.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>

namespace {

// Least-squares slope of `values` against their index.
double slope(const QList<double> &values)
{
    const double n = values.size();
    if (n < 2)
        return 0;
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        sumX += double(i);
        sumY += values[i];
        sumXY += double(i) * values[i];
        sumXX += double(i) * double(i);
    }
    return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

} // namespace

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

using StackWindow::settle;

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!qEnvironmentVariableIsSet("ZENTRI_CREDENTIAL_STORE"))
        qputenv("ZENTRI_CREDENTIAL_STORE", "memory");

    const QStringList args = app.arguments();
    const int cycles = args.size() > 1 ? std::max(1, args[1].toInt()) : 30;
    QString mediaUrl = args.size() > 2 ? args[2] : QString();

    QString mpvError;
    if (!MpvRuntime::initialize(&mpvError)) {
        std::fprintf(stderr, "the media player could not start: %s\n", qPrintable(mpvError));
        return 1;
    }

    DeploymentSettings settings = DeploymentSettings::loadFrom({});
    SandboxProcess sandbox;
    if (mediaUrl.isEmpty()) {
        if (!sandbox.start()) {
            std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
            return 1;
        }
        settings.serviceBaseUrl = QUrl(sandbox.api());
        mediaUrl = sandbox.service() + QStringLiteral("/media/stream/Bench.mp4");
    }
    ApplicationContext context(settings);

    // The screen the player is opened from; the navigator's mirror starts with it.
    context.navigator()->pushScreen(QStringLiteral("BenchHome"));
    QQmlApplicationEngine engine;
    Startup::prepareEngine(engine);
    engine.loadData(StackWindow::kQml);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    auto *stack = window ? window->findChild<QQuickItem *>(QStringLiteral("stack")) : nullptr;
    if (!stack || !BenchWait::until([window] { return window->isExposed(); }, 10'000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }

    std::printf("media: %s, %d cycles\n", qPrintable(mediaUrl), cycles);
    const Memory start = readMemory();
    std::printf("cycle 0: anonymous %.1f MB, rss %.1f MB, %d threads\n", start.anonymousMb, start.rssMb, start.threads);
    QList<Memory> after;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        context.navigator()->pushScreen(QStringLiteral("MoviePlayerScreen"),
            { { QStringLiteral("videoUrl"), mediaUrl }, { QStringLiteral("movieTitle"), QStringLiteral("Bench") },
                { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("movieId"), 1 } });
        QPointer<QQuickItem> screen;
        const bool opened = BenchWait::until(
            [&] {
                screen = stack->property("currentItem").value<QQuickItem *>();
                return screen && screen->objectName() == QLatin1String("moviePlayerScreen");
            },
            10'000);
        auto *video = opened ? screen->findChild<QQuickItem *>(QStringLiteral("videoSurface")) : nullptr;
        if (!video || !BenchWait::until([video] { return video->property("framesRendered").toInt() > 0; }, 30'000)) {
            std::fprintf(stderr, "cycle %d: no first frame\n", cycle);
            return 1;
        }
        auto *back = screen->findChild<QObject *>(QStringLiteral("playerBackButton"));
        if (!back || !QMetaObject::invokeMethod(back, "clicked")
            || !BenchWait::until([&screen] { return screen.isNull(); }, 10'000)) {
            std::fprintf(stderr, "cycle %d: the screen did not close\n", cycle);
            return 1;
        }
        settle();
        // The first cycle leaves what stays for the run (mpv's and Qt's pools); later ones wait
        // for their player's threads to end, so a sample never catches a closing player.
        if (cycle > 1 && !BenchWait::until([&] { return readMemory().threads <= after.first().threads; }, 10'000))
            std::printf("cycle %d: threads still above the first cycle's after 10 s\n", cycle);
        after << readMemory();
        std::printf("cycle %d: anonymous %.1f MB, rss %.1f MB, %d threads\n", cycle, after.last().anonymousMb,
            after.last().rssMb, after.last().threads);
    }
    if (after.size() > 6) {
        QList<double> anonymous, rss;
        for (qsizetype i = 4; i < after.size(); ++i) {
            anonymous << after[i].anonymousMb;
            rss << after[i].rssMb;
        }
        std::printf("growth per cycle after the fifth (slope over %lld samples): anonymous %.3f MB, rss %.3f MB\n",
            static_cast<long long>(anonymous.size()), slope(anonymous), slope(rss));
    }
    std::printf("total growth: anonymous %.1f MB, rss %.1f MB\n", after.last().anonymousMb - start.anonymousMb,
        after.last().rssMb - start.rssMb);
    return 0;
}
