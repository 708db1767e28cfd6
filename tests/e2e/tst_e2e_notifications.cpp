#include "SandboxApp.h"
#include "app/BackgroundNotifier.h"
#include "downloads/DownloadManager.h"
#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, with the notices wired as the
// program wires them and a stand-in notification server on a second connection of this
// process (the test runs inside its own session bus): an update offered while the user is in
// another window, and a download that ends after its screen was left, each opened from its
// notice.
namespace {

// The class info fixes the interface name of the exported slots and signals; without it QtDBus
// would derive one from the class name and callers would not find Notify.
class StandInNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        uint id;
        QString summary;
        QString body;
    };
    QList<Call> calls;

public slots:
    // QtDBus matches an incoming call by its argument types, so the unused parameters have to
    // stay.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(appName)
        Q_UNUSED(replacesId)
        Q_UNUSED(appIcon)
        Q_UNUSED(actions)
        Q_UNUSED(hints)
        Q_UNUSED(expireTimeout)
        calls.append({ uint(calls.size()) + 1, summary, body });
        // After the append the size equals the id just stored: on an empty list the entry gets 0 +
        // 1 = 1, and 1 is returned. Clearing the list restarts the ids at 1.
        return uint(calls.size());
    }
    QStringList GetCapabilities() { return { QStringLiteral("actions"), QStringLiteral("body") }; }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
};

} // namespace

class TestE2eNotifications : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    StandInNotificationServer m_server;
    // Belongs to the same process, so focus leaves the application's window while the process
    // itself stays in the foreground.
    QWindow m_otherWindow;
    std::unique_ptr<DesktopNotifications> m_notifications;
    std::unique_ptr<BackgroundNotifier> m_notifier;
    TestHttp m_http;

    Navigator &navigator() { return *m_app.context->navigator(); }
    QQuickItem *item(const QString &name) { return findItem(m_app.window->contentItem(), name); }
    void awayFromTheWindow()
    {
        m_otherWindow.show();
        m_otherWindow.requestActivate();
        // Activation is asynchronous; going on earlier could let a notice be decided while the
        // main window still has focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &m_otherWindow);
    }

private slots:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
        // The local variable is only a handle: QtDBus keeps the named connection, and what is
        // registered on it, after this function returns.
        QDBusConnection bus
            = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-stand-in"));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_server,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        // Claimed after the object is registered, so whoever sees the name also finds the object.
        // It fails if another server already owns the name.
        QVERIFY(bus.registerService(DesktopNotifications::kService));

        Startup::prepareApplication();
        TestEnvironment::isolate();
        // An update on offer, answered late enough for the user to be elsewhere by then.
        m_app.sandbox
            = std::make_unique<SandboxProcess>(QStringList { QStringLiteral("--mac-version"), QStringLiteral("9.9.9"),
                QStringLiteral("--mac-show"), QStringLiteral("1"), QStringLiteral("--mac-force"), QStringLiteral("0"),
                QStringLiteral("--fault"), QStringLiteral(R"({"path":"/api/v2/get/mac/update","latencyMs":1500})") });
        QVERIFY2(m_app.sandbox->start(), m_app.sandbox->errorOutput().constData());
        const QString failure = m_app.launch({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // As the program wires them.
        m_notifications = std::make_unique<DesktopNotifications>();
        m_notifier = std::make_unique<BackgroundNotifier>(
            *m_app.context->downloadEngine(), *m_app.context->updateOffers(), navigator(), *m_notifications);
        m_notifier->setWindow(m_app.window);
        awayFromTheWindow();
    }
    void cleanupTestCase()
    {
        // Torn down in reverse of construction: the notifier was built from the notifications
        // object and from parts of the application.
        m_notifier.reset();
        m_notifications.reset();
        m_app.stop();
    }

    void anUpdateOfferedWhileAwayIsNotified()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_server.calls.size(), 1, 15000);
        QCOMPARE(m_server.calls.constFirst().summary, QStringLiteral("Version အသစ်ထွက်နေပါပီ !"));
        // The version comes from the sandbox's --mac-version argument, so the two change together.
        QCOMPARE(m_server.calls.constFirst().body, QStringLiteral("v9.9.9 ကို အခုပဲ Update လုပ်လိုက်ပါ"));

        emit m_server.ActionInvoked(m_server.calls.constFirst().id, QStringLiteral("default"));
        QTRY_VERIFY(m_app.window->isActive());
        // The dialog that offers it is in front, as the window was left.
        QCOMPARE(navigator().stack(), QStringList { QStringLiteral("SplashScreen") });
        QVERIFY(item(QStringLiteral("updateNowButton")));
        QTRY_VERIFY(item(QStringLiteral("maybeLaterButton")));
        // Emits the signal directly, so the button's position and any running animation do not
        // matter.
        QMetaObject::invokeMethod(item(QStringLiteral("maybeLaterButton")), "clicked");
        QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { QStringLiteral("LoginScreen") }, 20000);
        QTRY_VERIFY(m_app.stackSettled());
    }

    void aDownloadThatEndsAfterItsScreenWasLeftOpensIt()
    {
        // The count of 1 awaited below must not include the update's notice.
        m_server.calls.clear();
        const QString link = m_app.sandbox->service() + QStringLiteral("/media/large/Sample%20Film.mp4");
        // Fetched before the fault is posted, so at full speed. A third of the size per second
        // makes the download last about 3 s, unless the 32 KiB/s floor is higher: 60 KiB would
        // take just under 2 s.
        const qint64 size = m_http.get(link).body.size();
        QVERIFY(size > 0);
        // Slow enough to leave its screen while it runs.
        m_http.postJson(m_app.sandbox->service() + "/__admin/faults",
            QJsonDocument(QJsonObject { { "path", "/media/large/" },
                { "bytesPerSecond", qMax<qint64>(size / 3, 32 * 1024) }, { "times", 1 } }));
        QVERIFY(navigator().pushNamed(QStringLiteral("/download-manager"),
            QVariantMap { { "url", link }, { "filename", QStringLiteral("Sample Film.mp4") } }));
        const QString card = QStringLiteral("downloadCard_Sample Film.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(findItem(m_app.topScreen(), card), 10000);
        QTRY_VERIFY(m_app.stackSettled());
        QVERIFY(navigator().pop());
        QTRY_COMPARE(navigator().stack(), QStringList { QStringLiteral("LoginScreen") });
        // The previous case left the main window active.
        awayFromTheWindow();

        QTRY_COMPARE_WITH_TIMEOUT(m_server.calls.size(), 1, 20000);
        QCOMPARE(m_server.calls.constFirst().summary, QStringLiteral("\"Sample Film.mp4\" finished"));
        QVERIFY(QFileInfo(DownloadManager::defaultFolder() + QStringLiteral("/Sample Film.mp4")).isFile());

        emit m_server.ActionInvoked(m_server.calls.constFirst().id, QStringLiteral("default"));
        QTRY_VERIFY(m_app.window->isActive());
        QTRY_COMPARE(navigator().currentScreen(), QStringLiteral("DownloadManagerScreen"));
        QTRY_VERIFY(m_app.stackSettled());
        QTRY_VERIFY_WITH_TIMEOUT(findItem(m_app.topScreen(), card), 10000);
        // Searched within the card, so another download's status line cannot match.
        QQuickItem *status = findItem(findItem(m_app.topScreen(), card), QStringLiteral("downloadStatusLine"));
        QVERIFY(status);
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Complete"));
    }
};

QTEST_MAIN(TestE2eNotifications)
#include "tst_e2e_notifications.moc"
