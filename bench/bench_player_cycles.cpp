// Memory inside one player screen: in a real window, opens the episode player on the
// sandbox's MP4, then switches the window to full screen and back N times, then switches to
// another episode M times (the switch Next and the end card make), waiting for a new frame
// after each step. Prints private (anonymous) memory and RSS after each round, and the mean
// growth per round after the fifth.
//
//   bench_player_cycles [full-screen rounds] [episode switches]
//
// Starts the real zentri-sandbox on free ports (media made on first use). Needs OpenGL and a
// window: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa). Without a window manager the
// window keeps its size in full screen; the screen's layout switches all the same.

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
    const int fullScreenRounds = args.size() > 1 ? std::max(1, args[1].toInt()) : 20;
    const int switches = args.size() > 2 ? std::max(1, args[2].toInt()) : 30;

    QString mpvError;
    if (!MpvRuntime::initialize(&mpvError)) {
        std::fprintf(stderr, "the media player could not start: %s\n", qPrintable(mpvError));
        return 1;
    }
    DeploymentSettings settings = DeploymentSettings::loadFrom({});
    SandboxProcess sandbox;
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
        return 1;
    }
    settings.serviceBaseUrl = QUrl(sandbox.api());
    const QString mediaUrl = sandbox.service() + QStringLiteral("/media/stream/Bench.mp4");
    ApplicationContext context(settings);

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

    context.navigator()->pushScreen(QStringLiteral("EpisodePlayerScreen"),
        { { QStringLiteral("videoUrl"), mediaUrl }, { QStringLiteral("movieTitle"), QStringLiteral("Bench - 1") },
            { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("episodeId"), 1 },
            { QStringLiteral("seriesId"), 0 } });
    QQuickItem *screen = nullptr;
    BenchWait::until(
        [&] {
            screen = stack->property("currentItem").value<QQuickItem *>();
            return screen && screen->objectName() == QLatin1String("episodePlayerScreen");
        },
        10'000);
    auto *video = screen ? screen->findChild<QQuickItem *>(QStringLiteral("videoSurface")) : nullptr;
    auto *session = screen ? screen->property("session").value<QObject *>() : nullptr;
    const auto frames = [video] { return video->property("framesRendered").toInt(); };
    const auto newFrame = [&](int before) { return BenchWait::until([&] { return frames() > before; }, 30'000); };
    if (!video || !session || !newFrame(0)) {
        std::fprintf(stderr, "no first frame\n");
        return 1;
    }

    const auto report = [](const char *what, QList<Memory> &rounds) {
        rounds << readMemory();
        std::printf("%s %lld: anonymous %.1f MB, rss %.1f MB, %d threads\n", what,
            static_cast<long long>(rounds.size()), rounds.last().anonymousMb, rounds.last().rssMb,
            rounds.last().threads);
    };
    const auto growth = [](const char *what, const QList<Memory> &rounds) {
        if (rounds.size() <= 5)
            return;
        const double after = rounds.size() - 5;
        std::printf("%s: growth per round after the fifth: anonymous %.2f MB, rss %.2f MB\n", what,
            (rounds.last().anonymousMb - rounds[4].anonymousMb) / after,
            (rounds.last().rssMb - rounds[4].rssMb) / after);
    };

    const Memory start = readMemory();
    std::printf("start: anonymous %.1f MB, rss %.1f MB, %d threads\n", start.anonymousMb, start.rssMb, start.threads);
    QList<Memory> fullScreen;
    for (int round = 1; round <= fullScreenRounds; ++round) {
        for (const bool on : { true, false }) {
            const int before = frames();
            QMetaObject::invokeMethod(screen, "toggleFullScreen");
            const bool switched
                = BenchWait::until([&] { return (window->visibility() == QWindow::FullScreen) == on; }, 10'000);
            if (!switched || !newFrame(before)) {
                std::fprintf(stderr, "full screen round %d: no change\n", round);
                return 1;
            }
        }
        settle();
        report("full screen round", fullScreen);
    }
    growth("full screen", fullScreen);

    QList<Memory> episodes;
    for (int round = 1; round <= switches; ++round) {
        const int episode = round + 1;
        QMetaObject::invokeMethod(session, "switchEpisode", Q_ARG(QString, mediaUrl), Q_ARG(int, episode));
        const int before = frames();
        if (!BenchWait::until([&] { return session->property("titleId").toInt() == episode; }, 10'000)
            || !newFrame(before)) {
            std::fprintf(stderr, "switch %d: no new episode\n", round);
            return 1;
        }
        settle();
        report("episode switch", episodes);
    }
    growth("episode switches", episodes);
    std::printf("total growth: anonymous %.1f MB, rss %.1f MB\n", episodes.last().anonymousMb - start.anonymousMb,
        episodes.last().rssMb - start.rssMb);
    return 0;
}
