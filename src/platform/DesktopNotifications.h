#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

// Sends notifications to the desktop's org.freedesktop.Notifications service and reports
// the user's "Open" on the ones this object sent. Calls never wait for the service: the
// server's id arrives later and is matched to the notice's tag then. Without a session bus
// or a notification service nothing is shown and one debug line says so.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    struct Notice
    {
        QString tag; // what the caller wants back when the notice is opened
        QString summary;
        QString body;
        QString category; // a hint such as "transfer.complete"; empty for none
    };

    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    // The one action: the key servers also send when the notice itself is clicked.
    static inline const QString kOpenAction = QStringLiteral("default");

    explicit DesktopNotifications(QObject *parent = nullptr);
    DesktopNotifications(QDBusConnection bus, QObject *parent = nullptr);

    void show(const Notice &notice);
    // Notices the server has taken and not yet closed.
    int openCount() const { return int(m_open.size()); }

signals:
    // The user opened a notice of ours (its button or the notice itself).
    void opened(const QString &tag);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString &token);

private:
    void reportUnavailable(const QString &why);

    QDBusConnection m_bus;
    QHash<uint, QString> m_open; // server id → tag
    bool m_bodyMarkup = false; // the server reads the body as markup: names must be escaped
    bool m_reported = false;
};
