// Memory of a huge list answer: in a real window, opens the football highlights screen while a
// fixture service answers with N highlights, waits until the screen has its answer (or its
// failure) and has drawn it, goes back, and waits until the window has been quiet for a few
// seconds. Prints the process's private memory and RSS before, with the screen open, and
// after it closed.
//
//   bench_list_memory [highlights ...]   (default: 10000 200000)
//
// Each count runs in a child process of its own, so one does not inherit another's heap.
// Needs a display: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa).

#include "BenchWait.h"
#include "ProcessMemory.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "app/WindowPreparer.h"
#include "navigation/Navigator.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

const char *kWindow = R"(
import QtQuick
import QtQuick.Controls
import Zentri
ApplicationWindow {
    width: 1000
    height: 800
    visible: true
    ScreenStack {
        objectName: "stack"
        anchors.fill: parent
        initialItem: Page { objectName: "benchHome" }
    }
}
)";

QByteArray highlights(int count)
{
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            body += ',';
        body += QStringLiteral(
            R"({"id":%1,"home":"Home team %1","away":"Away team %1","hflag":"http://127.0.0.1:1/h.png",)"
            R"("aflag":"http://127.0.0.1:1/a.png","date":"%2-06-2025","time":"20:00","hscore":"2",)"
            R"("ascore":"1","league":"League %3","hstream":"enciphered-stream-of-highlight-%1"})")
                    .arg(i)
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 40)
                    .toUtf8();
    }
    return body + ']';
}

void print(const char *when, const Memory &memory)
{
    std::printf("  %-28s anonymous %7.1f MB   rss %7.1f MB\n", when, memory.anonymousMb, memory.rssMb);
}

int runCount(int count)
{
    TestEnvironment::isolate();
    FixtureServer service;
    service.answer(QStringLiteral("/api/vela/get/new/hightlight/all"), highlights(count));
    DeploymentSettings settings = TestEnvironment::settings(service.url(QStringLiteral("/api")).toString());
    settings.replayHost = service.url();
    ApplicationContext context(settings);
    context.navigator()->pushScreen(QStringLiteral("BenchHome"));

    QQmlApplicationEngine engine;
    Startup::prepareEngine(engine);
    engine.loadData(kWindow);
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *stack = window ? window->findChild<QQuickItem *>(QStringLiteral("stack")) : nullptr;
    if (!stack || !BenchWait::until([window] { return window->isExposed(); }, 10'000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    WindowPreparer::prepare(window); // as the application: the idle heap trimmer comes with it
    BenchWait::idleFor(3000);
    std::printf("%d highlights (%.1f MB answer)\n", count, highlights(count).size() / 1048576.0);
    print("before", readMemory());

    context.navigator()->pushScreen(QStringLiteral("FootballHighlightScreen"));
    QPointer<QQuickItem> screen;
    QObject *feed = nullptr;
    const bool settled = BenchWait::until(
        [&] {
            screen = stack->property("currentItem").value<QQuickItem *>();
            if (!screen || screen->objectName() != QLatin1String("footballHighlightScreen"))
                return false;
            const auto children = screen->findChildren<QObject *>();
            for (QObject *child : children) {
                if (child->inherits("FootballFeed"))
                    feed = child;
            }
            return feed && !feed->property("loading").toBool();
        },
        120'000);
    if (!settled) {
        std::fprintf(stderr, "the screen did not settle\n");
        return 1;
    }
    BenchWait::idleFor(1500);
    const QString error = feed->property("errorDetail").toString();
    std::printf("  %s\n",
        error.isEmpty() ? qPrintable(QStringLiteral("shown: %1 highlights").arg(feed->property("count").toInt()))
                        : qPrintable(QStringLiteral("refused: ") + error));
    print("screen open", readMemory());

    context.navigator()->pop();
    if (!BenchWait::until([&screen] { return screen.isNull(); }, 10'000)) {
        std::fprintf(stderr, "the screen did not close\n");
        return 1;
    }
    BenchWait::idleFor(5000);
    print("5 s after closing", readMemory());
    return 0;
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

    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--count"))
        return runCount(args.at(1).toInt());
    if (args.isEmpty())
        args = { QStringLiteral("10000"), QStringLiteral("200000") };
    for (const QString &count : std::as_const(args)) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--count"), count });
        child.waitForFinished(600'000);
    }
    return 0;
}
