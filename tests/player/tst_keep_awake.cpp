/*
 * Checks that KeepAwake asks the session bus's screen saver for one inhibition and gives it back
 * when switched off, when destroyed, and when let go before the answer arrives. initTestCase()
 * registers FakeScreenSaver under the screen saver's bus name, so the calls come back to this
 * process and need its event loop to run. One saver serves all tests, and QtTest runs them in
 * declaration order, which two of them depend on.
 */
#include "platform/KeepAwake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A stand-in for the desktop's screen saver on the private session bus: hands out cookies
// and remembers which are still held.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QSet<uint> held;
    // One entry for each Inhibit call, so its size is the number of requests.
    QStringList applications;
    int unInhibitCalls = 0;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        Q_UNUSED(reason)
        applications << application;
        held.insert(++m_next);
        return m_next;
    }
    void UnInhibit(uint cookie)
    {
        ++unInhibitCalls;
        held.remove(cookie);
    }

private:
    uint m_next = 0;
};

} // namespace

// Runs inside its own session bus (dbus-run-session), where this process also plays the
// screen saver.
class TestKeepAwake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to run first: it expects exactly one Inhibit call since the start.
    void holdsWhileActiveAndReleases();
    void releasedBeforeTheAnswerArrives();
    void destroyedWhileHeldReleases();
    // Has to stay last: it takes the service name off the bus for good.
    void noScreenSaverIsHarmless();

private:
    FakeScreenSaver m_saver;
};

void TestKeepAwake::initTestCase()
{
    // A skip in initTestCase() skips the whole class.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QSKIP("no session bus (run under dbus-run-session)");
    // The object is exported before the name is taken, so whoever sees the name finds it
    // answering.
    QVERIFY(
        bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_saver, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

void TestKeepAwake::holdsWhileActiveAndReleases()
{
    KeepAwake keepAwake;
    QSignalSpy held(&keepAwake, &KeepAwake::heldChanged);
    keepAwake.setActive(true);
    QTRY_VERIFY(keepAwake.held());
    QCOMPARE(m_saver.held.size(), 1);
    keepAwake.setActive(true); // no second request
    QCOMPARE(m_saver.applications.size(), 1);

    keepAwake.setActive(false);
    // held() turns false at once; the saver hears of it later, through the event loop.
    QVERIFY(!keepAwake.held());
    QTRY_VERIFY(m_saver.held.isEmpty());
}

void TestKeepAwake::releasedBeforeTheAnswerArrives()
{
    KeepAwake keepAwake;
    keepAwake.setActive(true);
    keepAwake.setActive(false);
    // An empty set would prove nothing here, as it is also empty before the Inhibit call is
    // handled. A rising UnInhibit count shows that the cookie came and was given back.
    const int calls = m_saver.unInhibitCalls;
    QTRY_VERIFY(m_saver.unInhibitCalls > calls);
    QVERIFY(m_saver.held.isEmpty());
    QVERIFY(!keepAwake.held());
}

void TestKeepAwake::destroyedWhileHeldReleases()
{
    {
        KeepAwake keepAwake;
        keepAwake.setActive(true);
        QTRY_VERIFY(keepAwake.held());
    }
    QTRY_VERIFY(m_saver.held.isEmpty());

    // Gone before the answer came: what the answer grants is released anyway.
    const int calls = m_saver.unInhibitCalls;
    {
        KeepAwake keepAwake;
        keepAwake.setActive(true);
    }
    QTRY_VERIFY(m_saver.unInhibitCalls > calls);
    QVERIFY(m_saver.held.isEmpty());
}

void TestKeepAwake::noScreenSaverIsHarmless()
{
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    KeepAwake keepAwake;
    keepAwake.setActive(true);
    // There is no event to wait for when nothing answers, hence the fixed time.
    QTest::qWait(200);
    QVERIFY(!keepAwake.held());
    keepAwake.setActive(false);
}

QTEST_GUILESS_MAIN(TestKeepAwake)
#include "tst_keep_awake.moc"
