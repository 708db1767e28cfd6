// Time from opening a movie's detail screen to the first video frame, through the whole play
// road against the real sandbox: the detail record, Watch (token, link operation), the server
// choice (the link deciphered and checked), the built-in player and its first frame. The
// choices are made as soon as each sheet opens, so the figures hold no human time. Prints the
// medians and ranges of: push → record shown, Watch → server sheet, server chosen → first
// frame, and the whole road.
//
//   bench_play_road [runs]
//
// Needs OpenGL: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa).

#include "BenchWait.h"
#include "SandboxProcess.h"
#include "StackWindow.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "config/DeploymentSettings.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "player/MpvRuntime.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>

// A QML module linked as a static plugin is left out unless something refers to it, so this import
// has to stay for the window's QML to find it.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

// A movie of the sandbox with stream servers and no HQ copy.
constexpr int kMovieId = 1390;

// Takes its list by value, because sorting must not disturb the caller's run order. With an even
// count it picks the upper of the two middle values: 10 runs give index 5, the sixth smallest.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The list must not be empty, since both iterators are dereferenced. main guarantees that: it
// makes at least one run and returns early when a run fails.
void print(const char *what, const QList<double> &ms)
{
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    std::printf("%-28s median %7.1f ms  (%.1f–%.1f)\n", what, median(ms), *low, *high);
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    // Line buffering lets each run's line appear as the run ends, even when the output goes to a
    // pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!qEnvironmentVariableIsSet("ZENTRI_CREDENTIAL_STORE"))
        qputenv("ZENTRI_CREDENTIAL_STORE", "memory");
    // Text that is not a number converts to 0 and is raised to 1, so the lists printed at the end
    // always have an entry.
    const int runs = app.arguments().size() > 1 ? std::max(1, app.arguments()[1].toInt()) : 10;

    QString mpvError;
    if (!MpvRuntime::initialize(&mpvError)) {
        std::fprintf(stderr, "the media player could not start: %s\n", qPrintable(mpvError));
        return 1;
    }
    SandboxProcess sandbox;
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
        return 1;
    }
    TestHttp http;
    // The sign-in happens here, ahead of the clock, so it is not part of any figure.
    const QByteArray token = http.demoToken(sandbox);
    if (token.isEmpty()) {
        std::fprintf(stderr, "the demo account could not sign in\n");
        return 1;
    }
    DeploymentSettings settings = DeploymentSettings::loadFrom({});
    settings.serviceBaseUrl = QUrl(sandbox.api());
    settings.tmdbApiOrigin = QUrl(sandbox.tmdb());
    settings.tmdbImageOrigin = QUrl(sandbox.tmdb());
    ApplicationContext context(settings);
    // Set from the callback and awaited together with the window below, so the first run cannot
    // start before the token write has reported back.
    bool stored = false;
    context.tokenStore()->writeToken(QString::fromUtf8(token), &app, [&stored](bool) { stored = true; });
    // The screen under the detail screen; the two pops that end a run come back to it.
    context.navigator()->pushScreen(QStringLiteral("BenchHome"));

    QQmlApplicationEngine engine;
    Startup::prepareEngine(engine);
    engine.loadData(StackWindow::kQml);
    // If the QML fails to load there is no root object. The null then passes through window to
    // stack, and the single check below covers each case.
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *stack = window ? window->findChild<QQuickItem *>(QStringLiteral("stack")) : nullptr;
    if (!stack || !BenchWait::until([&] { return window->isExposed() && stored; }, 10'000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    // Reads the property on every call, because the current item changes with each push and pop.
    const auto top = [stack] { return stack->property("currentItem").value<QQuickItem *>(); };
    // A sheet that is not found counts as not opened, so this can be polled before the sheet
    // exists.
    const auto sheetOpened = [](QObject *screen, const char *name) {
        QObject *sheet = screen->findChild<QObject *>(QString::fromLatin1(name));
        return sheet && sheet->property("opened").toBool();
    };

    QList<double> toRecord, toServers, toFrame, whole;
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer clock;
        // The clock is never restarted within a run, so each later reading is the time since the
        // push. Readings of 120, 200 and 900 ms give stages of 120, 80 and 700 ms, and 900 ms for
        // the whole road.
        clock.start();
        context.navigator()->pushScreen(
            QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), kMovieId } });
        // A QPointer turns null when its item is destroyed, which is how the end of the run sees
        // that the screen has closed.
        QPointer<QQuickItem> detail;
        if (!BenchWait::until(
                [&] {
                    detail = top();
                    auto *title = detail ? detail->findChild<QQuickItem *>(QStringLiteral("detailTitle")) : nullptr;
                    // The title item can exist before the record has arrived, so it must also be
                    // visible and hold text.
                    return title && title->isVisible() && !title->property("text").toString().isEmpty();
                },
                10'000)) {
            std::fprintf(stderr, "run %d: the detail did not show\n", run);
            return 1;
        }
        const double recordMs = clock.nsecsElapsed() / 1e6;
        QMetaObject::invokeMethod(detail, "watch");
        if (!BenchWait::until([&] { return sheetOpened(detail, "serverSheet"); }, 10'000)) {
            std::fprintf(stderr, "run %d: no server sheet\n", run);
            return 1;
        }
        const double serversMs = clock.nsecsElapsed() / 1e6;
        auto *road = detail->property("road").value<QObject *>();
        // Both calls follow the serversMs reading at once, so the work they set off counts in the
        // server → first frame stage. Index 0 takes the first server.
        QMetaObject::invokeMethod(road, "chooseServer", Q_ARG(int, 0));
        QMetaObject::invokeMethod(road, "playInApp");
        QPointer<QQuickItem> player;
        QQuickItem *video = nullptr;
        if (!BenchWait::until(
                [&] {
                    player = top();
                    // The detail screen can still be on top during the first polls, so the name is
                    // checked before looking for the video surface.
                    video = player && player->objectName() == QLatin1String("moviePlayerScreen")
                        ? player->findChild<QQuickItem *>(QStringLiteral("videoSurface"))
                        : nullptr;
                    return video && video->property("framesRendered").toInt() > 0;
                },
                30'000)) {
            std::fprintf(stderr, "run %d: no first frame\n", run);
            return 1;
        }
        const double frameMs = clock.nsecsElapsed() / 1e6;
        toRecord << recordMs;
        toServers << serversMs - recordMs;
        toFrame << frameMs - serversMs;
        whole << frameMs;
        std::printf("run %d: record %.0f ms, servers %.0f ms, first frame %.0f ms\n", run, recordMs,
            serversMs - recordMs, frameMs - serversMs);

        // The first pop closes the player, the second the detail screen. Waiting for both to be
        // destroyed keeps their teardown out of the next run's time; this run's readings are
        // already taken.
        context.navigator()->pop();
        context.navigator()->pop();
        if (!BenchWait::until([&] { return player.isNull() && detail.isNull(); }, 10'000)) {
            std::fprintf(stderr, "run %d: the screens did not close\n", run);
            return 1;
        }
    }
    // Each median is taken on its own list, so the three stage medians need not add up to the
    // median of the whole road.
    print("push → record shown", toRecord);
    print("Watch → server sheet", toServers);
    print("server → first frame", toFrame);
    print("detail push → first frame", whole);
    return 0;
}
