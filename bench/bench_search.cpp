// Title search against a large catalogue: the real application window over the real sandbox
// (started with a catalogue of the given size) opens the movie search screen and types one
// word after another, key by key, into its field. For each search it measures the time from
// the last keystroke to the first frame that shows the results (the 500 ms typing pause
// included), then prints the median, the fastest and the slowest, and resident memory before
// the first search and after the last one.
//
//   bench_search [searches=50] [catalogue movies=20000]
//
// Needs OpenGL: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa). Starts the sandbox itself.

#include "BenchWait.h"
#include "ProcessMemory.h"
#include "SandboxProcess.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "app/WindowPreparer.h"
#include "config/DeploymentSettings.h"
#include "navigation/Navigator.h"
#include "support/VisibleItems.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

// Words the sandbox's titles are made of, so that every search finds something.
const QStringList kWords = { "harbor", "empire", "garden", "signal", "kingdom", "horizon", "witness", "river",
    "protocol", "mirror", "storm", "legacy", "compass", "tides", "orchard", "circuit", "lantern", "frontier", "monsoon",
    "citadel", "silent", "crimson", "hidden", "last", "broken", "golden", "midnight", "frozen", "wild", "lost",
    "eternal", "burning", "secret", "savage", "distant", "electric", "hollow", "iron", "velvet", "shattered", "seoul",
    "bangkok", "mandalay", "osaka", "mumbai", "manila", "jakarta", "shanghai", "london", "north" };

void press(QQuickWindow *window, QChar c)
{
    const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QGuiApplication::sendEvent(window, &down);
    QGuiApplication::sendEvent(window, &up);
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!qEnvironmentVariableIsSet("ZENTRI_CREDENTIAL_STORE"))
        qputenv("ZENTRI_CREDENTIAL_STORE", "memory");
    const QStringList args = app.arguments();
    const int searches = args.size() > 1 ? std::max(1, args[1].toInt()) : 50;
    const int catalogue = args.size() > 2 ? std::max(2400, args[2].toInt()) : 20000;

    SandboxProcess sandbox({ QStringLiteral("--catalogue-movies"), QString::number(catalogue) });
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
        return 1;
    }
    DeploymentSettings settings = DeploymentSettings::loadFrom({});
    settings.serviceBaseUrl = QUrl(sandbox.api());
    settings.tmdbApiOrigin = QUrl(sandbox.tmdb());
    settings.tmdbImageOrigin = QUrl(sandbox.tmdb());
    ApplicationContext context(settings);

    QQmlApplicationEngine engine;
    Startup::prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Zentri/ui/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    WindowPreparer::prepare(window);
    Navigator &navigator = *context.navigator();
    const auto onTop = [window](const QString &name) {
        QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("screenStack"));
        return findItem(stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr, name);
    };
    QQuickItem *field = nullptr;
    const bool opened = BenchWait::until([window] { return window->isExposed(); }, 10'000)
        && BenchWait::until([&] { return navigator.currentScreen() == QLatin1String("LoginScreen"); }, 20'000)
        && navigator.pushNamed(QStringLiteral("/movies-search"))
        && BenchWait::until(
            [&] {
                field = onTop(QStringLiteral("titleSearchField"));
                return field && field->hasActiveFocus();
            },
            20'000);
    if (!opened) {
        std::fprintf(stderr, "the search screen did not open\n");
        return 1;
    }
    BenchWait::idleFor(1000);
    const double before = readMemory().rssMb;

    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    QList<double> times;
    for (int i = 0; i < searches; ++i) {
        const QString word = kWords.at(i % kWords.size());
        field->setProperty("text", QString());
        BenchWait::idleFor(50);
        for (const QChar c : word)
            press(window, c);
        QElapsedTimer sinceLastKey;
        sinceLastKey.start();
        QQuickItem *results = nullptr;
        const bool shown = BenchWait::until(
            [&] {
                results = onTop(QStringLiteral("searchResults"));
                return results && results->property("count").toInt() > 0;
            },
            20'000);
        const int framesThen = frames;
        if (!shown || !BenchWait::until([&] { return frames > framesThen; }, 5000)) {
            std::fprintf(stderr, "no results drawn for \"%s\"\n", qPrintable(word));
            return 1;
        }
        times << sinceLastKey.nsecsElapsed() / 1e6;
    }
    BenchWait::idleFor(3000);
    const double after = readMemory().rssMb;

    std::sort(times.begin(), times.end());
    std::printf("catalogue: %d movies; %d searches, each typed key by key\n", catalogue, searches);
    std::printf("last keystroke to first result drawn (500 ms typing pause included): median %.0f ms, "
                "fastest %.0f ms, slowest %.0f ms\n",
        times.at(times.size() / 2), times.constFirst(), times.constLast());
    std::printf(
        "resident memory: %.1f MB before the first search, %.1f MB after %d searches\n", before, after, searches);
    return 0;
}
