// The real program under a virtual X server: a second launch hands over to the running one
// and leaves, and the running window comes forward; a copy killed with SIGKILL does not
// block the next start.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <QWindow>
#include <memory>

namespace {

QString appProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(ZENTRI_APP_PROGRAM));
}

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(5000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The X window that has the keyboard focus (no window manager runs here: Qt sets the focus
// itself when a window asks to be activated).
QString focusedWindow()
{
    return xdotool({ QStringLiteral("getwindowfocus") });
}

// Top-level windows from the top of the stack down (no window manager reparents them).
QList<qulonglong> stackingOrder()
{
    QProcess tool;
    tool.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") });
    tool.waitForFinished(5000);
    QList<qulonglong> order;
    static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString &line : QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch match = child.match(line); match.hasMatch())
            order << match.captured(1).toULongLong(nullptr, 16);
    }
    return order;
}

bool isAbove(const QString &window, WId other)
{
    const QList<qulonglong> order = stackingOrder();
    const qsizetype windowAt = order.indexOf(window.toULongLong());
    return windowAt >= 0 && order.contains(qulonglong(other)) && windowAt < order.indexOf(qulonglong(other));
}

// The visible windows titled as the app's main window.
QStringList appWindows()
{
    return xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                       QStringLiteral("^Zentri Movie$") })
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

class TestAppInstance : public QObject
{
    Q_OBJECT

private:
    QString m_name = QStringLiteral("zentri-test-") + QUuid::createUuid().toString(QUuid::Id128);
    std::vector<std::unique_ptr<QProcess>> m_running;

    QProcess *launch(const QStringList &arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZENTRI_INSTANCE_NAME"), m_name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(appProgram(), arguments);
        m_running.push_back(std::move(process));
        return m_running.back().get();
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(appProgram()), qPrintable(appProgram())); }

    void cleanup()
    {
        for (const auto &process : m_running) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_running.clear();
        QLocalServer::removeServer(m_name);
    }

    void aSecondLaunchBringsTheFirstWindowForward()
    {
        QProcess *first = launch();
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT((windows = appWindows()).size() == 1, 60000);
        const QString window = windows.constFirst();
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), window, 10000);

        // Another program's window comes on top of it and takes the focus.
        QWindow other;
        other.setTitle(QStringLiteral("another program"));
        other.setGeometry(100, 100, 900, 700);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.requestActivate();
        QTRY_VERIFY(focusedWindow() != window);
        QTRY_VERIFY(!isAbove(window, other.winId()));

        QElapsedTimer clock;
        clock.start();
        QProcess *second = launch({ QStringLiteral("title/42") });
        QVERIFY(second->waitForFinished(20000));
        qInfo("the second launch left after %lld ms", clock.elapsed());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        // Raised over the other window. Whether it gets the focus back is the window manager's
        // call (focus-stealing prevention); with none here the X server keeps the newer focus.
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(window, other.winId()), 10000);
        QCOMPARE(first->state(), QProcess::Running);
        QTRY_COMPARE(appWindows(), QStringList { window }); // still the one window
    }

    void aKilledCopyDoesNotBlockTheNextStart()
    {
        QProcess *killed = launch();
        QTRY_VERIFY_WITH_TIMEOUT(!appWindows().isEmpty(), 60000);
        killed->kill(); // SIGKILL: no chance to remove its socket
        QVERIFY(killed->waitForFinished(5000));
        QVERIFY(QFile::exists(QDir::tempPath() + QLatin1Char('/') + m_name));
        QTRY_VERIFY(appWindows().isEmpty());

        QProcess *next = launch();
        QTRY_VERIFY_WITH_TIMEOUT(!appWindows().isEmpty(), 60000);
        QCOMPARE(next->state(), QProcess::Running);
        // And it serves the launches after it.
        QProcess *later = launch();
        QVERIFY(later->waitForFinished(20000));
        QCOMPARE(later->exitCode(), 0);
        QCOMPARE(next->state(), QProcess::Running);
    }
};

QTEST_MAIN(TestAppInstance)
#include "tst_app_instance.moc"
