// What each main screen costs while nobody touches it: starts the real application against
// the real zentri-sandbox in a shown window, opens each screen in turn (signed out on the
// login screen, then signed in as the demo account), lets it settle, then counts over a fixed
// window the frames the window swaps and the process's CPU time (user + system). Prints one
// row per screen: frames, frames per second and CPU as a share of one core.
//
//   bench_idle_screens [--window S] [--settle S] [--only name,name]
//
//   --window  seconds counted per screen (60)
//   --settle  seconds a screen gets after opening before the count starts (5); set it above
//             the carousel's idle limit to see the hub at rest
//   --only    the screens to count, by the names in the table (login is always opened)
//
// Needs OpenGL: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa). The window is asked to be
// the active one, as it is for a user who left it in front.

#include "BenchWait.h"
#include "e2e/SandboxApp.h"
#include "player/MpvRuntime.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

// The process's CPU time so far, user and system, in seconds.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Screen
{
    const char *name;
    // Opens the screen on the signed-in stack (the home screen at its bottom).
    std::function<void(Navigator &)> open;
    const char *expected;
};

struct Options
{
    int windowSeconds = 60;
    int settleSeconds = 5;
    QStringList only;
};

Options parse(const QStringList &args)
{
    Options options;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--window"))
            options.windowSeconds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--settle"))
            options.settleSeconds = std::max(0, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--only"))
            options.only = args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!qEnvironmentVariableIsSet("ZENTRI_CREDENTIAL_STORE"))
        qputenv("ZENTRI_CREDENTIAL_STORE", "memory");
    const Options options = parse(app.arguments());
    const auto wanted
        = [&options](const char *name) { return options.only.isEmpty() || options.only.contains(QLatin1String(name)); };

    QString mpvError;
    if (!MpvRuntime::initialize(&mpvError)) {
        std::fprintf(stderr, "the media player could not start: %s\n", qPrintable(mpvError));
        return 1;
    }
    SandboxApp run;
    if (const QString why = run.startSandbox(); !why.isEmpty()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", qPrintable(why));
        return 1;
    }
    if (const QString why = run.launch({ 1000, 800 }); !why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    QQuickWindow *window = run.window;
    window->requestActivate();
    BenchWait::until([window] { return window->isActive(); }, 5'000);

    std::atomic<int> swaps { 0 };
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&swaps] { ++swaps; }, Qt::DirectConnection);
    Navigator &navigator = *run.context->navigator();
    const auto reached = [&](const char *screen) {
        return BenchWait::until(
            [&] { return navigator.currentScreen() == QLatin1String(screen) && run.stackSettled(); }, 20'000);
    };

    std::printf("%d s per screen after %d s to settle; window %s\n", options.windowSeconds, options.settleSeconds,
        window->isActive() ? "active" : "NOT active");
    std::printf("%-18s %8s %8s %8s\n", "screen", "frames", "fps", "CPU %");
    const auto count = [&](const char *name) {
        BenchWait::idleFor(options.settleSeconds * 1000);
        const int framesBefore = swaps.load();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        BenchWait::idleFor(options.windowSeconds * 1000);
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const int frames = swaps.load() - framesBefore;
        std::printf(
            "%-18s %8d %8.2f %8.2f\n", name, frames, frames / elapsed, 100.0 * (cpuSeconds() - cpuBefore) / elapsed);
    };

    // Without a stored sign-in the splash ends on the login screen.
    if (!reached("LoginScreen")) {
        std::fprintf(stderr, "the login screen did not come\n");
        return 1;
    }
    if (wanted("login"))
        count("login");
    if (const QString why = run.signInOnLoginScreen(); !why.isEmpty() || !reached("HomeScreen")) {
        std::fprintf(stderr, "%s\n", qPrintable(why.isEmpty() ? QStringLiteral("home did not settle") : why));
        return 1;
    }
    if (wanted("home"))
        count("home");

    const auto named = [](const char *route, QVariant argument = {}) {
        return [route, argument](Navigator &nav) { nav.pushNamed(QLatin1String(route), argument); };
    };
    const QList<Screen> screens {
        { "categories", named("/categories"), "CategoriesScreen" },
        { "movies", named("/movies"), "MoviesScreen" },
        { "series", named("/series"), "SeriesScreen" },
        { "movie detail",
            [](Navigator &nav) {
                nav.pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 1390 } });
            },
            "MovieDetailScreen" },
        { "series detail", named("/series-detail", 3012), "SeriesDetailScreen" },
        { "downloads", named("/download-manager"), "DownloadManagerScreen" },
        { "history", named("/history"), "HistoryScreen" },
        { "profile", named("/profile"), "ProfileScreen" },
        { "editor choice", named("/editor-choice"), "EditorChoiceScreen" },
    };
    for (const Screen &screen : screens) {
        if (!wanted(screen.name))
            continue;
        screen.open(navigator);
        if (!reached(screen.expected)) {
            std::fprintf(stderr, "%s did not open\n", screen.name);
            return 1;
        }
        count(screen.name);
        navigator.pop();
        if (!reached("HomeScreen")) {
            std::fprintf(stderr, "%s did not close\n", screen.name);
            return 1;
        }
    }
    run.stop();
    return 0;
}
