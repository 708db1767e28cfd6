// Hostile assistant answers in the real Ask AI screen: for each answer of the table a fixture
// service answers the question with it, and the program prints the worst stall of the event
// loop (the longest time between two ticks of a 5 ms timer) from the question until the
// answer has been shown and the window has been quiet for a second, and when the answer
// was first drawn.
//
//   bench_chat_answers [time limit per answer in s, default 120]
//
// Each answer runs in a child process of its own (`--answer NAME`), so one that freezes the
// window is reported as "frozen" once the limit has passed instead of stopping the table.
// Needs a display: run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa).

#include "BenchWait.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

struct HostileAnswer
{
    const char *name;
    std::function<QString()> make;
};

// One paragraph of `bytes` with bold, italic and links in it (nothing ends the paragraph).
QString longParagraph(int bytes)
{
    const QString piece
        = QStringLiteral("Lorem **ipsum** dolor *sit* amet, [consectetur](https://example.com/a) elit. ");
    QString text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

// Single emoji, skin tones, flags and joined families, one after the other.
QString emoji(int count)
{
    const QStringList kinds { QStringLiteral("😀"), QStringLiteral("👍🏽"), QStringLiteral("🇲🇲"),
        QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("🎬"), QStringLiteral("🧑🏿‍💻") };
    QString text;
    for (int i = 0; i < count; ++i)
        text += kinds.at(i % kinds.size());
    return text;
}

// An ordinary answer's shape (headings, paragraphs, lists, links) repeated up to `bytes`.
QString longAnswer(int bytes)
{
    const QString section = QStringLiteral(
        "## Action films\n\nHere are some **great** picks for tonight, with *thrillers* and a few "
        "[classics](https://example.com/classics).\n\n- The first film, a chase across the city\n- The "
        "second, a heist that goes wrong\n  - with a twist at the end\n\n1. Watch it with friends\n2. Have "
        "snacks ready\n\n");
    QString text;
    while (text.size() < bytes)
        text += section;
    return text;
}

QString nestedList(int levels)
{
    return QStringLiteral("- ").repeated(levels) + QStringLiteral("deep");
}

const QList<HostileAnswer> &answers()
{
    static const QList<HostileAnswer> table {
        { "ordinary answer (2 KB)", [] { return longAnswer(2'000); } },
        { "one paragraph, 50 KB", [] { return longParagraph(50'000); } },
        { "one paragraph, 100 KB", [] { return longParagraph(100'000); } },
        { "one paragraph, 250 KB", [] { return longParagraph(250'000); } },
        { "10,000 emoji", [] { return emoji(10'000); } },
        { "5 MB answer", [] { return longAnswer(5'000'000); } },
        { "3,000 nested list levels", [] { return nestedList(3'000); } },
    };
    return table;
}

const char *kWindow = R"(
import QtQuick
import QtQuick.Controls
import Zentri
ApplicationWindow {
    width: 1000
    height: 800
    visible: true
    AskAiScreen { objectName: "screen"; anchors.fill: parent }
}
)";

// Runs one answer in this process; prints "<stall ms> <first drawn ms>".
int runAnswer(QGuiApplication &app, const HostileAnswer &answer)
{
    TestEnvironment::isolate();
    const QString summary = answer.make();
    const QByteArray body = QJsonDocument(QJsonObject { { "success", true }, { "summary", summary },
                                              { "movies", QJsonArray() }, { "series", QJsonArray() } })
                                .toJson(QJsonDocument::Compact);
    FixtureServer service;
    service.answer(QStringLiteral("/api/gemini/v2/recommendations"), body);
    ApplicationContext context(TestEnvironment::settings(service.url(QStringLiteral("/api")).toString()));

    QQmlApplicationEngine engine;
    Startup::prepareEngine(engine);
    engine.loadData(kWindow);
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *screen = window ? window->findChild<QObject *>(QStringLiteral("screen")) : nullptr;
    if (!screen || !BenchWait::until([window] { return window->isExposed(); }, 10'000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    BenchWait::idleFor(1000);

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 worstStall = 0;
    qint64 lastFrame = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worstStall = std::max(worstStall, now - lastTick);
        lastTick = now;
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { lastFrame = clock.elapsed(); });

    auto *list = screen->findChild<QObject *>(QStringLiteral("askAiList"));
    auto answered = [list] {
        // Greeting, question, answer.
        return list && list->property("count").toInt() == 3 && list->property("chat").value<QObject *>()
            && list->property("chat").value<QObject *>()->property("pending").toInt() == 0;
    };
    clock.start();
    ticks.start();
    QMetaObject::invokeMethod(screen, "sendFromField", Q_ARG(QString, QStringLiteral("something to watch")));
    if (!BenchWait::until(answered, 600'000)) {
        std::fprintf(stderr, "no answer\n");
        return 1;
    }
    const qint64 answeredAt = clock.elapsed();
    // Drawn and then quiet: no frame for a second (the chat's glide to the end included).
    BenchWait::until([&] { return lastFrame > answeredAt && clock.elapsed() - lastFrame > 1000; }, 600'000);
    std::printf("%lld %lld\n", static_cast<long long>(worstStall), static_cast<long long>(lastFrame));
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

    const QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == QLatin1String("--answer")) {
        for (const HostileAnswer &answer : answers()) {
            if (args.at(2) == QLatin1String(answer.name))
                return runAnswer(app, answer);
        }
        return 2;
    }

    const int limitS = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 120;
    std::printf("%-28s %10s %18s %16s\n", "answer", "size", "worst stall (ms)", "drawn at (ms)");
    for (const HostileAnswer &answer : answers()) {
        const qsizetype bytes = answer.make().toUtf8().size();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--answer"), QLatin1String(answer.name) });
        const bool ended = child.waitForFinished(limitS * 1000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
            std::printf("%-28s %9lldB %18s %16s\n", answer.name, static_cast<long long>(bytes),
                qPrintable(QStringLiteral("frozen > %1 s").arg(limitS)), "-");
            continue;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 2) {
            std::printf("%-28s %9lldB %18s\n", answer.name, static_cast<long long>(bytes), "failed");
            continue;
        }
        std::printf("%-28s %9lldB %18s %16s\n", answer.name, static_cast<long long>(bytes), figures.at(0).constData(),
            figures.at(1).constData());
    }
    return 0;
}
