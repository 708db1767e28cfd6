/*
 * Sends notices over D-Bus and turns the server's signals back into the tags that callers
 * supplied. The constructor subscribes to three signals and asks for the server's capabilities.
 * show() sends a Notify call, whose reply files the tag under the server's id in m_open. The
 * action and token slots look the id up there, so signals about other programs' notifications have
 * no effect. A close signal drops the entry.
 */
#include "platform/DesktopNotifications.h"

#include "base/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

DesktopNotifications::DesktopNotifications(QObject *parent)
    : DesktopNotifications(QDBusConnection::sessionBus(), parent)
{ }

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Without a bus there is nothing to subscribe to; show() checks again and reports it.
    if (!m_bus.isConnected())
        return;
    // Signals from whoever owns the name, also a server that starts after us.
    m_bus.connect(
        kService, kPath, kService, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(
        kService, kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
    m_bus.connect(
        kService, kPath, kService, QStringLiteral("ActivationToken"), this, SLOT(onActivationToken(uint, QString)));
    const QDBusMessage capabilities
        = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object, so the handler cannot run after the object is gone.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(capabilities), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QStringList> reply = *w;
        w->deleteLater();
        // A server that does not answer is reported by the first notice.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

void DesktopNotifications::show(const Notice &notice)
{
    if (!m_bus.isConnected()) {
        reportUnavailable(QStringLiteral("no session bus"));
        return;
    }
    QVariantMap hints;
    // Servers take the icon and the name of the installed entry from this.
    const QString desktopId = QGuiApplication::desktopFileName();
    if (!desktopId.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktopId);
    if (!notice.category.isEmpty())
        hints.insert(QStringLiteral("category"), notice.category);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The explicit uint and int fix the D-Bus argument types. Id 0 replaces no earlier notice, and
    // -1 leaves the display time to the server. The action list is flat, a key followed by its
    // label.
    call << QStringLiteral("Zentri Movie") << uint(0) << desktopId << notice.summary
         << (m_bodyMarkup ? notice.body.toHtmlEscaped() : notice.body)
         << QStringList { kOpenAction, QStringLiteral("Open") } << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The tag is captured by copy because the caller's notice may no longer exist when the reply
    // arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, tag = notice.tag](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<uint> reply = *w;
        w->deleteLater();
        if (reply.isError()) {
            reportUnavailable(reply.error().message());
            return;
        }
        m_open.insert(reply.value(), tag);
    });
}

void DesktopNotifications::onActionInvoked(uint id, const QString &action)
{
    const auto found = m_open.constFind(id);
    if (found == m_open.cend() || action != kOpenAction)
        return;
    // The entry stays in m_open here; only the close signal removes it.
    emit opened(*found);
}

void DesktopNotifications::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    m_open.remove(id);
}

void DesktopNotifications::onActivationToken(uint id, const QString &token)
{
    // Sent just before ActionInvoked: a Wayland compositor lets the window come forward only
    // with this token, which Qt's requestActivate() reads from the environment.
    if (m_open.contains(id) && !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

void DesktopNotifications::reportUnavailable(const QString &why)
{
    // exchange() returns the old flag: false the first time, so the line is logged, and true
    // afterwards. A missing bus and a failed call share this flag.
    if (std::exchange(m_reported, true))
        return;
    qCDebug(lcApp).noquote() << "desktop notifications are not shown:" << why;
}
