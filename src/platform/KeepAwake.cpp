/*
 * Turns the active flag into a request to the operating system that the display stay on, and
 * reports through held whether that request was granted. setActive drives a Backend picked at
 * compile time, and the backend answers through a callback that ends in setHeld. The answer may
 * come before acquire returns or, over D-Bus, on a later turn of the event loop, so state is set
 * before the call and checked again in the callback.
 */
#include "platform/KeepAwake.h"

#include "base/Logging.h"

#include <QCoreApplication>
#include <functional>

#if defined(Q_OS_MACOS)
#include <IOKit/pwr_mgt/IOPMLib.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

// One platform's way of holding and releasing the request. `granted` reports whether the
// request is held.
class KeepAwake::Backend
{
public:
    virtual ~Backend() = default;
    virtual void acquire(std::function<void(bool)> granted) = 0;
    virtual void release() = 0;
};

namespace {

#if defined(Q_OS_MACOS)

class PowerAssertion : public KeepAwake::Backend
{
public:
    ~PowerAssertion() override { release(); }

    void acquire(std::function<void(bool)> granted) override
    {
        // A second assertion would overwrite m_id, and the first could then no longer be released.
        if (m_id != kIOPMNullAssertionID)
            return granted(true);
        const CFStringRef reason = KeepAwake::kReason.toCFString();
        const IOReturn rc = IOPMAssertionCreateWithName(
            kIOPMAssertionTypePreventUserIdleDisplaySleep, kIOPMAssertionLevelOn, reason, &m_id);
        // toCFString hands over ownership, so the string is released here whatever the result.
        CFRelease(reason);
        if (rc != kIOReturnSuccess) {
            m_id = kIOPMNullAssertionID;
            qCWarning(lcPlayer) << "display sleep assertion refused:" << rc;
        }
        granted(m_id != kIOPMNullAssertionID);
    }

    void release() override
    {
        if (m_id != kIOPMNullAssertionID)
            IOPMAssertionRelease(m_id);
        m_id = kIOPMNullAssertionID;
    }

private:
    IOPMAssertionID m_id = kIOPMNullAssertionID;
};

#else

// org.freedesktop.ScreenSaver: Inhibit(application, reason) → cookie; UnInhibit(cookie).
class ScreenSaverInhibitor : public KeepAwake::Backend
{
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

    ~ScreenSaverInhibitor() override
    {
        release();
        if (m_pending) {
            // The answer is still on its way: release whatever it grants once it arrives.
            QObject::disconnect(m_pending, nullptr, nullptr, nullptr);
            // This handler captures nothing because the backend is gone when it runs; the watcher
            // has no parent and so outlives it.
            QObject::connect(m_pending, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher *watcher) {
                QDBusPendingReply<uint> reply = *watcher;
                watcher->deleteLater();
                if (!reply.isError())
                    unInhibit(reply.value());
            });
        }
    }

    void acquire(std::function<void(bool)> granted) override
    {
        m_wanted = true;
        // With a request pending this answers false, yet the first callback still stands: on, off,
        // on before the reply leaves m_wanted true, so the cookie is kept and that callback
        // reports the grant.
        if (m_cookie || m_pending)
            return granted(m_cookie.has_value());
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            qCInfo(lcPlayer) << "no session bus: the display may sleep during playback";
            return granted(false);
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
        call << QCoreApplication::applicationName() << KeepAwake::kReason;
        m_pending = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(m_pending, &QDBusPendingCallWatcher::finished, m_pending,
            [this, granted = std::move(granted)](QDBusPendingCallWatcher *watcher) {
                QDBusPendingReply<uint> reply = *watcher;
                watcher->deleteLater();
                // Cleared on failure too, so a later acquire can send a new request.
                m_pending = nullptr;
                if (reply.isError()) {
                    qCInfo(lcPlayer) << "screen saver inhibit failed:" << reply.error().message();
                    return granted(false);
                }
                // Stored before the check below, since release gives back a stored cookie and
                // nothing else.
                m_cookie = reply.value();
                // Released while the request was on its way.
                if (!m_wanted)
                    release();
                granted(m_cookie.has_value());
            });
    }

    void release() override
    {
        m_wanted = false;
        if (!m_cookie)
            return;
        unInhibit(*m_cookie);
        m_cookie.reset();
    }

    static void unInhibit(uint cookie)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
        call << cookie;
        QDBusConnection::sessionBus().asyncCall(call);
    }

private:
    // Optional instead of a zero marker, so a cookie of 0 would still be released.
    std::optional<uint> m_cookie;
    QDBusPendingCallWatcher *m_pending = nullptr;
    bool m_wanted = false;
};

#endif

std::unique_ptr<KeepAwake::Backend> makeBackend()
{
#if defined(Q_OS_MACOS)
    return std::make_unique<PowerAssertion>();
#else
    return std::make_unique<ScreenSaverInhibitor>();
#endif
}

} // namespace

KeepAwake::KeepAwake(QObject *parent)
    : QObject(parent)
    , m_backend(makeBackend())
{ }

// Defined here because unique_ptr needs the complete Backend to delete it; the backend's
// destructor then gives up a request still held.
KeepAwake::~KeepAwake() = default;

void KeepAwake::setActive(bool active)
{
    if (active == m_active)
        return;
    // Set before acquire, whose callback may run at once and reads m_active.
    m_active = active;
    emit activeChanged();
    if (active) {
        // A grant that arrives after switching off counts as not held.
        m_backend->acquire([this](bool granted) { setHeld(granted && m_active); });
    } else {
        m_backend->release();
        setHeld(false);
    }
}

void KeepAwake::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged();
}
