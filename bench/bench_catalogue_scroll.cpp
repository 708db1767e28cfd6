// Scrolling a long category grid: the real application window over the real sandbox opens
// the category screen of MovieCategory.All (the one "See all" opens), scrolls until the given
// number of titles have been on screen, scrolls back to the top, then sits idle.
// Prints resident memory before, at the end and after the idle time, the CPU used while idle,
// frames drawn per second while scrolling, and the page requests sent against the pages
// needed (a duplicate is a page asked twice).
//
//   bench_catalogue_scroll [titles=2000] [idle seconds=30]
//
// Needs OpenGL: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa). Starts the sandbox itself.
// With BENCH_DEBUG set it also lists the visible items after the idle time (what might be
// animating unseen, and the state of each picture).

#include "BenchWait.h"
#include "ProcessMemory.h"
#include "SandboxProcess.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "app/WindowPreparer.h"
#include "config/DeploymentSettings.h"
#include "data/remote/HttpClient.h"
#include "navigation/Navigator.h"
#include "support/VisibleItems.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkRequest>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

// CPU time of the whole process (every thread), in seconds.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The index of the last title wholly or partly on screen.
int lastShownIndex(QQuickItem *grid)
{
    int index = -1;
    QMetaObject::invokeMethod(grid, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, grid->width() - 20),
        Q_ARG(qreal, grid->property("contentY").toReal() + grid->height() - 20));
    return index;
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
    const int titles = args.size() > 1 ? std::max(20, args[1].toInt()) : 2000;
    const int idleSeconds = args.size() > 2 ? std::max(1, args[2].toInt()) : 30;

    SandboxProcess sandbox;
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
        return 1;
    }
    DeploymentSettings settings = DeploymentSettings::loadFrom({});
    settings.serviceBaseUrl = QUrl(sandbox.api());
    ApplicationContext context(settings);

    // Every page request of the list, by page number.
    QList<int> pagesAsked;
    context.httpClient()->addInterceptor([&pagesAsked](QNetworkRequest &request) {
        if (request.url().path().endsWith(QLatin1String("/get/mobile/movies/all")))
            pagesAsked << QUrlQuery(request.url()).queryItemValue(QStringLiteral("page")).toInt();
    });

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
    QQuickItem *grid = nullptr;
    const bool opened = BenchWait::until([window] { return window->isExposed(); }, 10'000)
        && BenchWait::until([&] { return navigator.currentScreen() == QLatin1String("LoginScreen"); }, 20'000)
        && (navigator.pushScreen(QStringLiteral("MovieCategoryScreen"),
                { { QStringLiteral("title"), QStringLiteral("All") }, { QStringLiteral("category"), 0 } }),
            true)
        && BenchWait::until(
            [&] {
                QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("screenStack"));
                auto *top = stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
                grid = findItem(top, QStringLiteral("titleGrid"));
                return grid && grid->property("count").toInt() >= 20;
            },
            20'000);
    if (!opened) {
        std::fprintf(stderr, "the category screen did not open with its first page\n");
        return 1;
    }
    int shown = 0;
    const auto countShown = [&] { shown = std::max(shown, lastShownIndex(grid) + 1); };
    BenchWait::idleFor(3000); // the first posters arrive and the caches settle
    const double before = readMemory().rssMb;

    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    // A steady scroll: 60 pixels every 16 ms, waiting at the end for the next page.
    QTimer scroller;
    scroller.setInterval(16);
    QObject::connect(&scroller, &QTimer::timeout, grid, [grid, &countShown] {
        const double maxY
            = grid->property("originY").toDouble() + grid->property("contentHeight").toDouble() - grid->height();
        grid->setProperty("contentY", std::min(maxY, grid->property("contentY").toDouble() + 60));
        countShown();
    });
    const int framesBefore = frames;
    QElapsedTimer scrolling;
    scrolling.start();
    scroller.start();
    const bool reached = BenchWait::until([&] { return shown >= titles; }, 600'000);
    scroller.stop();
    const double scrollSeconds = scrolling.elapsed() / 1000.0;
    const int scrollFrames = frames - framesBefore;
    const int drawn = shown;

    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    BenchWait::idleFor(3000);
    const double atEnd = readMemory().rssMb;

    const double cpuStart = cpuSeconds();
    const int framesIdleStart = frames;
    BenchWait::idleFor(idleSeconds * 1000);
    const double idleCpu = cpuSeconds() - cpuStart;
    const double afterIdle = readMemory().rssMb;
    if (qEnvironmentVariableIsSet("BENCH_DEBUG")) {
        QMap<QString, int> seen;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            QString name = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
            if (item->objectName() == QLatin1String("networkImage"))
                name += QStringLiteral(" status %1").arg(item->property("status").toInt());
            seen[name]++;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            std::printf("%s: %d\n", qPrintable(it.key()), it.value());
        // Animations and spinners still running, with the item that owns each.
        std::function<void(QQuickItem *)> findRunning = [&](QQuickItem *item) {
            const auto report = [item](QObject *object) {
                QString chain;
                for (QQuickItem *up = item; up; up = up->parentItem())
                    chain += QString::fromLatin1(up->metaObject()->className()).section(QLatin1Char('_'), 0, 0)
                        + QLatin1Char('/') + up->objectName() + QLatin1Char(up->isVisible() ? '+' : '-')
                        + QLatin1Char(' ');
                std::printf("running: %s (running %d, inViewport %d, y %.0f) in %s\n",
                    object->metaObject()->className(), object->property("running").toBool(),
                    item->parentItem()->property("inViewport").toBool(), item->parentItem()->y(), qPrintable(chain));
            };
            if ((item->inherits("QQuickBusyIndicator") || item->inherits("QQuickProgressBar")
                    || QByteArray(item->metaObject()->className()).contains("Impl"))
                && item->isVisible())
                report(item);
            for (QObject *child : item->children()) {
                if (child->inherits("QQuickAbstractAnimation") && child->property("running").toBool())
                    report(child);
            }
            for (QQuickItem *child : item->childItems())
                findRunning(child);
        };
        findRunning(window->contentItem());
    }

    QList<int> distinct = pagesAsked;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    std::printf("titles drawn: %d of %d wanted%s, %d loaded, in %.1f s\n", drawn, titles, reached ? "" : " (gave up)",
        grid->property("count").toInt(), scrollSeconds);
    std::printf("frames per second while scrolling: %.1f\n", scrollFrames / std::max(0.001, scrollSeconds));
    std::printf("page requests: %lld sent, %lld pages needed, %lld duplicates\n", qint64(pagesAsked.size()),
        qint64(distinct.size()), qint64(pagesAsked.size() - distinct.size()));
    std::printf("resident memory: before %.1f MB, at the end %.1f MB (%+.1f %%), after %d s idle %.1f MB (%+.1f %%)\n",
        before, atEnd, 100.0 * (atEnd - before) / before, idleSeconds, afterIdle,
        100.0 * (afterIdle - before) / before);
    std::printf("idle: %.2f %% of one core, %d frames drawn in %d s\n", 100.0 * idleCpu / idleSeconds,
        frames - framesIdleStart, idleSeconds);
    // What the allocator holds but no longer uses, as opposed to memory still in use.
    malloc_trim(0);
    const double trimmed = readMemory().rssMb;
    std::printf("resident memory after returning free heap to the system: %.1f MB (%+.1f %%)\n", trimmed,
        100.0 * (trimmed - before) / before);
    return reached ? 0 : 1;
}
