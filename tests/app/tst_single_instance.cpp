/*
 * Tests that one running copy holds a name, that later launches pass their arguments to it, and
 * that a minimised window can be brought forward. A typical test claims a fresh name on the main
 * thread, then lets a worker thread claim the same name with a second SingleInstance and hand its
 * arguments over. The main thread processes events until the worker is done, so the first claim
 * has to be in place before the worker starts.
 */
#include "app/SingleInstance.h"
#include "app/WindowPreparer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QWindow>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A new UUID per call keeps a test from meeting the socket of another test or of a real running
// copy.
QString uniqueName()
{
    return QStringLiteral("zentri-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// What kill -9 leaves: a bound socket file that nobody listens on any more.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The path must be shorter than the array, not equal to it: the zeroed remainder then ends it
    // with a null byte.
    if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(encoded.cbegin(), encoded.cend(), address.sun_path);
    // Binding creates the file and closing the descriptor does not remove it; as listen() is not
    // called, a later connect is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// A later launch blocks while it waits for the running copy's answer, so it runs on a thread
// of its own while this one serves.
bool handOverFromAnotherThread(const QString &name, const QStringList &arguments, SingleInstance::Claim *claim)
{
    auto later = std::async(std::launch::async, [&] {
        SingleInstance launch(name);
        *claim = launch.claim();
        return *claim == SingleInstance::Claim::AnotherRunning && launch.handOver(arguments);
    });
    // Going straight to get() would stop this thread's event loop, and the worker would wait for
    // an answer that cannot be sent.
    while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return later.get();
}
}

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void laterLaunchesHandTheirArgumentsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList { QStringLiteral("title/42") };
        QTest::newRow("Burmese and blanks") << QStringList { QStringLiteral("ရုပ်ရှင် ကား"), QString() };
        // 200 arguments of 500 characters make 100,000 characters in one handover.
        QTest::newRow("large") << QStringList(200, QString(500, QLatin1Char('x')));
    }

    void laterLaunchesHandTheirArgumentsOver()
    {
        QFETCH(QStringList, arguments);
        const QString name = uniqueName();
        SingleInstance running(name);
        QCOMPARE(running.claim(), SingleInstance::Claim::Running);
        QSignalSpy launched(&running, &SingleInstance::launchedAgain);

        // Starts at the value the check below must not find, so a pass shows that the worker wrote
        // it.
        SingleInstance::Claim claim = SingleInstance::Claim::Running;
        QVERIFY(handOverFromAnotherThread(name, arguments, &claim));
        QCOMPARE(claim, SingleInstance::Claim::AnotherRunning);
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.constFirst().constFirst().toStringList(), arguments);

        // And again: the running copy keeps serving.
        QVERIFY(handOverFromAnotherThread(name, { QStringLiteral("again") }, &claim));
        QCOMPARE(launched.size(), 2);
    }

    // A socket file left by a copy that was killed answers nobody; the next start takes it over.
    void aStaleSocketDoesNotBlockTheNextStart()
    {
        const QString name = uniqueName();
        // QLocalServer on Unix puts a plain name under QDir::tempPath(), so the dead file lies
        // where the next claim looks.
        const QString path = QDir::tempPath() + QLatin1Char('/') + name;
        QVERIFY(leaveDeadSocket(path));
        QVERIFY(QFile::exists(path));

        SingleInstance next(name);
        QCOMPARE(next.claim(), SingleInstance::Claim::Running);
        SingleInstance::Claim claim = SingleInstance::Claim::Running;
        // A completed handover shows that the name is really being served, which the returned
        // Running alone would not.
        QVERIFY(handOverFromAnotherThread(name, {}, &claim));
    }

    void aSilentRunningCopyIsReported()
    {
        // Something accepts connections on the name but never answers.
        const QString name = uniqueName();
        QLocalServer mute;
        QVERIFY(mute.listen(name));
        SingleInstance::Claim claim = SingleInstance::Claim::Running;
        // Starts as true so that the check fails unless handOver() itself returned false.
        bool handedOver = true;
        QString error;
        auto later = std::async(std::launch::async, [&] {
            SingleInstance launch(name);
            claim = launch.claim();
            handedOver = launch.handOver({ QStringLiteral("x") }, 300);
            error = launch.errorString();
        });
        while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QCOMPARE(claim, SingleInstance::Claim::AnotherRunning);
        QVERIFY(!handedOver);
        QVERIFY(!error.isEmpty());
    }

    void aMinimisedWindowComesForward()
    {
        QWindow other;
        other.show();
        QWindow window;
        window.show();
        window.setWindowStates(Qt::WindowMinimized);
        other.requestActivate();
        // The other window must hold the focus first; otherwise the last check could pass without
        // bringForward() doing anything.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &other);

        WindowPreparer::bringForward(&window);
        QVERIFY(!(window.windowStates() & Qt::WindowMinimized));
        QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
    }

    void eachUserHasTheirOwnName()
    {
        qunsetenv("ZENTRI_INSTANCE_NAME");
        const QString name = SingleInstance::defaultName();
        QVERIFY(name.startsWith(QLatin1String("zentri-movie-")));
        QVERIFY(!name.contains(QLatin1Char('/')));
        // The variable replaces the whole name, prefix included, and is read at the time of the
        // call: the value changes within one process.
        qputenv("ZENTRI_INSTANCE_NAME", "zentri-test-own");
        QCOMPARE(SingleInstance::defaultName(), QStringLiteral("zentri-test-own"));
        qunsetenv("ZENTRI_INSTANCE_NAME");
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
