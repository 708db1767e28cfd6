#include "account/UpdateOffers.h"
#include "app/BackgroundNotifier.h"
#include "downloads/DownloadEngine.h"
#include "navigation/Navigator.h"
#include "platform/DesktopNotifications.h"
#include "support/DownloadFixtureServer.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <memory>

// Runs inside its own session bus (dbus-run-session). A second connection of this process
// plays the desktop's notification server, so every call crosses the bus as it would with a
// real one.
namespace {

const QString kStandInConnection = QStringLiteral("notification-stand-in");

// The class info sets the interface name under which the slots and signals are exported. Their
// names and parameter types are the bus protocol itself, so renaming or retyping one breaks the
// match with the caller.
class StandInNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        uint id;
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    // Grows by one with each Notify and is emptied in init(), so its size is the number of notices
    // the current test has caused.
    QList<Call> calls;
    // Has no markup entry by default; init() does not restore this list, so a test that extends it
    // must shorten it again.
    QStringList capabilities { QStringLiteral("actions"), QStringLiteral("body") };

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(expireTimeout)
        const uint id = uint(calls.size()) + 100;
        // The id was taken from the size before this append: the first notice of a test gets 100,
        // the second 101. Clearing the list starts the ids at 100 again.
        calls.append({ id, appName, appIcon, summary, body, actions, hints });
        return id;
    }
    QStringList GetCapabilities() { return capabilities; }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    // Tests emit these directly; because the object is registered with its signals exported, each
    // emission also goes out on the bus.
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

int g_notShownLines = 0;
// Kept in a global, like the counter, because a Qt message handler is a plain function and cannot
// carry state of its own.
QtMessageHandler g_previousHandler = nullptr;

// Recognises the warning by a piece of its text, so rewording that warning means changing it here
// too. Every message is still passed on, so the test log stays complete.
void countNotShownLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("notifications are not shown")))
        ++g_notShownLines;
    g_previousHandler(type, context, message);
}

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

    StandInNotificationServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DownloadEngine> m_engine;
    std::unique_ptr<UpdateOffers> m_offers;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<DesktopNotifications> m_notifications;
    std::unique_ptr<BackgroundNotifier> m_notifier;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<QWindow> m_otherWindow;
    DownloadFixtureServer m_files;
    DownloadFixtureServer m_failingFiles;

    // Looks up the connection opened in initTestCase() by its name; it does not open another one.
    static QDBusConnection standInBus() { return QDBusConnection(kStandInConnection); }

    // The name is passed twice, and waitUntilEnded() later uses it as the download's id, so names
    // within one test must differ.
    void download(const QString &name, const DownloadFixtureServer &server)
    {
        QVERIFY(m_engine->enqueue({ name, server.url(), m_dir->filePath(QStringLiteral("out")), name }));
    }
    // Activation is asynchronous, hence the retrying check. Focus goes to a second window of the
    // same process, which is enough to make the watched one inactive.
    void awayFromTheWindow()
    {
        m_otherWindow->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_otherWindow.get());
        QVERIFY(!m_window->isActive());
    }
    void atTheWindow()
    {
        m_window->requestActivate();
        QTRY_VERIFY(m_window->isActive());
    }
    // Accepts either outcome, since callers mix good and failing downloads; each id gets up to 10
    // seconds of its own.
    void waitUntilEnded(const QStringList &ids)
    {
        for (const QString &id : ids)
            QTRY_VERIFY_WITH_TIMEOUT(
                m_engine->status(id) == DownloadStatus::Complete || m_engine->status(id) == DownloadStatus::Failed,
                10000);
    }

private slots:
    void initTestCase()
    {
        // A skip at this point skips the whole test class, not just the set-up.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
        TestEnvironment::isolate();
        // The first test expects this value back twice: as the notice's icon and as its
        // desktop-entry hint.
        QGuiApplication::setDesktopFileName(QStringLiteral("com.zentri.movie"));
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kStandInConnection);
        QVERIFY(bus.isConnected());
        // The object is registered before the service name is claimed, so whoever sees the name
        // appear can already call it.
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_server,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(DesktopNotifications::kService));
        m_files.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 3), "\"v1\"");
        m_failingFiles.setFile(DownloadFixtureServer::sampleBytes(1024, 4), "\"v1\"");
        m_failingFiles.setFaults({ .status = 500 });
    }

    void init()
    {
        m_server.calls.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_engine = std::make_unique<DownloadEngine>(m_dir->filePath(QStringLiteral("records.json")));
        m_offers = std::make_unique<UpdateOffers>();
        m_navigator = std::make_unique<Navigator>(nullptr);
        QVERIFY(m_navigator->replaceAllNamed(QStringLiteral("/home")));
        m_notifications = std::make_unique<DesktopNotifications>();
        m_notifier = std::make_unique<BackgroundNotifier>(*m_engine, *m_offers, *m_navigator, *m_notifications);
        // The fixed waits of 600 ms in the tests are chosen against this value: they outlast one
        // gathering by 200 ms, so a surplus notice would show up. Raising one means raising the
        // other.
        m_notifier->setGatherTime(std::chrono::milliseconds(400));
        m_window = std::make_unique<QWindow>();
        m_window->show();
        m_otherWindow = std::make_unique<QWindow>();
        m_otherWindow->show();
        m_notifier->setWindow(m_window.get());
    }

    // The notifier goes first because it was built on the other two. Ending the engine here also
    // means it is gone before init() replaces the directory that holds its records.
    void cleanup()
    {
        m_notifier.reset();
        m_notifications.reset();
        m_engine.reset();
    }

    void aDownloadFinishedWhileAwayIsNotifiedOnce()
    {
        awayFromTheWindow();
        // The percent-encoded space must appear decoded in the notice's title.
        download(QStringLiteral("Night%20Train.mp4"), m_files);
        QTRY_COMPARE(m_server.calls.size(), 1);
        const StandInNotificationServer::Call &call = m_server.calls.constFirst();
        QCOMPARE(call.summary, QStringLiteral("\"Night Train.mp4\" finished"));
        QCOMPARE(call.appName, QStringLiteral("Zentri Movie"));
        QCOMPARE(call.appIcon, QStringLiteral("com.zentri.movie"));
        // The list holds pairs of key and label: the key "default" is what ActionInvoked carries
        // back, "Open" is the text shown.
        QCOMPARE(call.actions, (QStringList { QStringLiteral("default"), QStringLiteral("Open") }));
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.zentri.movie"));
        QTest::qWait(600);
        QCOMPARE(m_server.calls.size(), 1);
    }

    void nothingWhileTheWindowIsActive()
    {
        atTheWindow();
        download(QStringLiteral("a.mp4"), m_files);
        download(QStringLiteral("broken.mp4"), m_failingFiles);
        // Both downloads must have ended before the silence is measured; otherwise an empty call
        // list would prove nothing.
        waitUntilEnded({ QStringLiteral("a.mp4"), QStringLiteral("broken.mp4") });
        m_offers->announce(QStringLiteral("9.9.9"));
        QTest::qWait(600); // longer than the gather time
        QCOMPARE(m_server.calls.size(), 0);
    }

    // Downloads ending together come as one notice per outcome; a failure keeps its reason.
    void aBatchBecomesOneNoticePerOutcome()
    {
        awayFromTheWindow();
        const QStringList names { QStringLiteral("one.mp4"), QStringLiteral("two.mp4"), QStringLiteral("three.mp4") };
        for (const QString &name : names)
            download(name, m_files);
        download(QStringLiteral("broken.mp4"), m_failingFiles);
        QTRY_COMPARE(m_server.calls.size(), 2);
        QTest::qWait(600);
        QCOMPARE(m_server.calls.size(), 2);

        const StandInNotificationServer::Call finished = m_server.calls.at(0);
        QCOMPARE(finished.summary, QStringLiteral("3 downloads finished"));
        QStringList listed = finished.body.split(QLatin1Char('\n'));
        // Parallel downloads may end in any order, so both lists are sorted before they are
        // compared.
        listed.sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(listed, expected);
        QCOMPARE(finished.hints.value(QStringLiteral("category")).toString(), QStringLiteral("transfer.complete"));

        const StandInNotificationServer::Call failed = m_server.calls.at(1);
        QCOMPARE(failed.summary, QStringLiteral("\"broken.mp4\" failed"));
        QCOMPARE(failed.body, QStringLiteral("The server answered HTTP 500."));
        QCOMPARE(failed.hints.value(QStringLiteral("category")).toString(), QStringLiteral("transfer.error"));
    }

    void openingADownloadNoticeShowsTheDownloadManager()
    {
        awayFromTheWindow();
        download(QStringLiteral("a.mp4"), m_files);
        QTRY_COMPARE(m_server.calls.size(), 1);
        const uint id = m_server.calls.constFirst().id;
        const int depthBefore = m_navigator->depth();

        // Someone else's notice: not ours to act on.
        emit m_server.ActionInvoked(id + 50, QStringLiteral("default"));
        // Nothing is expected to happen, so there is no condition to wait for, only a span of
        // time. With the first id at 100, the foreign one is 150, which the server never gave out.
        QTest::qWait(200);
        QVERIFY(!m_window->isActive());

        emit m_server.ActionInvoked(id, QStringLiteral("default"));
        QTRY_VERIFY(m_window->isActive());
        QCOMPARE(m_navigator->currentScreen(), Navigator::routeTable().value(QStringLiteral("/download-manager")));
        QCOMPARE(m_navigator->depth(), depthBefore + 1);

        // Opened again: the screen is already in front, no second copy.
        awayFromTheWindow();
        // The same id works a second time: acting on a notice does not close it.
        emit m_server.ActionInvoked(id, QStringLiteral("default"));
        QTRY_VERIFY(m_window->isActive());
        QCOMPARE(m_navigator->depth(), depthBefore + 1);

        // Closed by the server: its id means nothing any more.
        emit m_server.NotificationClosed(id, 2);
        QTRY_COMPARE(m_notifications->openCount(), 0);
    }

    void anOfferedUpdateIsNotifiedAndOpensTheWindow()
    {
        awayFromTheWindow();
        m_offers->announce(QStringLiteral("2.1.0"));
        QTRY_COMPARE(m_server.calls.size(), 1);
        const StandInNotificationServer::Call call = m_server.calls.constFirst();
        QCOMPARE(call.summary, QStringLiteral("Version အသစ်ထွက်နေပါပီ !"));
        QCOMPARE(call.body, QStringLiteral("v2.1.0 ကို အခုပဲ Update လုပ်လိုက်ပါ"));

        const QStringList stackBefore = m_navigator->stack();
        emit m_server.ActionInvoked(call.id, QStringLiteral("default"));
        QTRY_VERIFY(m_window->isActive());
        QCOMPARE(m_navigator->stack(), stackBefore); // the update dialog is where the window was
    }

    // A server that reads markup must not take a file name for markup.
    void namesAreEscapedForAMarkupServer()
    {
        // Set before the new sender is created, so that its question about capabilities gets this
        // answer.
        m_server.capabilities << QStringLiteral("body-markup");
        m_notifications = std::make_unique<DesktopNotifications>();
        // The notifier was built on the sender just replaced, so it is rebuilt as well, and its
        // gather time and window have to be set again.
        m_notifier = std::make_unique<BackgroundNotifier>(*m_engine, *m_offers, *m_navigator, *m_notifications);
        m_notifier->setGatherTime(std::chrono::milliseconds(400));
        m_notifier->setWindow(m_window.get());
        QTest::qWait(200); // the capabilities' answer
        // Puts the default back for later tests. The downloads below still come out escaped, so
        // the sender works from the answer it already received.
        m_server.capabilities.removeLast();
        awayFromTheWindow();
        download(QStringLiteral("Tom & Jerry.mp4"), m_files);
        download(QStringLiteral("<b>.mp4"), m_files);
        QTRY_COMPARE(m_server.calls.size(), 1);
        // Both names share one notice, one line each; the line break between them must survive the
        // escaping.
        QCOMPARE(m_server.calls.constFirst().body.split(QLatin1Char('\n')).size(), 2);
        QVERIFY(m_server.calls.constFirst().body.contains(QLatin1String("Tom &amp; Jerry.mp4")));
        QVERIFY(m_server.calls.constFirst().body.contains(QLatin1String("&lt;b&gt;.mp4")));
    }

    void withoutAServerNothingBreaks()
    {
        QDBusConnection bus = standInBus();
        // Only the name is given up; the object stays registered on the connection, so claiming
        // the name again is enough to bring the server back.
        QVERIFY(bus.unregisterService(DesktopNotifications::kService));
        g_notShownLines = 0;
        g_previousHandler = qInstallMessageHandler(countNotShownLines);
        {
            // The inner scope destroys both senders while the counting handler is still installed,
            // so a line they write on the way out would be counted too.
            DesktopNotifications notifications;
            QSignalSpy opened(&notifications, &DesktopNotifications::opened);
            for (int i = 0; i < 3; ++i)
                notifications.show(BackgroundNotifier::updateNotice(QStringLiteral("1.0")));
            // Three notices must yield a single line. The failure comes back asynchronously, hence
            // the retry; the wait after it leaves time for a surplus line.
            QTRY_COMPARE(g_notShownLines, 1);
            QTest::qWait(300);
            QCOMPARE(notifications.openCount(), 0);

            // No session bus at all.
            DesktopNotifications offBus(QDBusConnection(QStringLiteral("no-such-connection")));
            offBus.show(BackgroundNotifier::updateNotice(QStringLiteral("1.0")));
            offBus.show(BackgroundNotifier::updateNotice(QStringLiteral("1.0")));
        }
        qInstallMessageHandler(g_previousHandler);
        QCOMPARE(g_notShownLines, 2); // one for each sender, however many notices
        QCOMPARE(m_server.calls.size(), 0);
        // The name is claimed only once for the whole run, so without this line the tests that
        // follow would find no server.
        QVERIFY(bus.registerService(DesktopNotifications::kService));
    }
};

// The windows need a GUI application object. The moc file is included below because classes with
// Q_OBJECT are defined in this source file.
QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
