// The real program under a virtual X server: a second launch hands over to the running one
// and leaves, and the running window comes forward; a copy killed with SIGKILL does not
// block the next start.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocalServer>
#include <QProcess>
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

QString appWindow()
{
    const QStringList found
        = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Zentri Movie$") })
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return found.size() == 1 ? found.constFirst() : QString();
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
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = appWindow()).isEmpty(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), window, 10000);

        // Another program takes the focus.
        QWindow other;
        other.setTitle(QStringLiteral("another program"));
        other.resize(300, 200);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.requestActivate();
        QTRY_VERIFY(focusedWindow() != window);

        QElapsedTimer clock;
        clock.start();
        QProcess *second = launch({ QStringLiteral("title/42") });
        QVERIFY(second->waitForFinished(20000));
        qInfo("the second launch left after %lld ms", clock.elapsed());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), window, 10000);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(appWindow(), window); // still the one window
    }

    void aKilledCopyDoesNotBlockTheNextStart()
    {
        QProcess *killed = launch();
        QTRY_VERIFY_WITH_TIMEOUT(!appWindow().isEmpty(), 60000);
        killed->kill(); // SIGKILL: no chance to remove its socket
        QVERIFY(killed->waitForFinished(5000));
        QVERIFY(QFile::exists(QDir::tempPath() + QLatin1Char('/') + m_name));
        QTRY_VERIFY(appWindow().isEmpty());

        QProcess *next = launch();
        QTRY_VERIFY_WITH_TIMEOUT(!appWindow().isEmpty(), 60000);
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
