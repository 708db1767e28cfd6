#pragma once

#include "downloads/DownloadStatus.h"
#include "platform/DesktopNotifications.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>

class DownloadEngine;
class Navigator;
class QWindow;
class UpdateOffers;

// Tells the desktop what happened while the window was in the background: a download that
// finished or failed, an update the start-up check offered. Nothing is sent while the window
// is active. Downloads that end within `gatherTime` of the first come as one notice per
// outcome, so a batch never floods the desktop and a failure is never hidden in a "finished"
// notice. Opening a notice brings the window forward, on the download manager for downloads;
// the update dialog is already open on the start-up screen.
class BackgroundNotifier : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kGatherTime { 2000 };
    static inline const QString kDownloadsTag = QStringLiteral("downloads");
    static inline const QString kUpdateTag = QStringLiteral("update");

    struct Failure
    {
        QString name;
        QString reason;
    };

    BackgroundNotifier(DownloadEngine &engine, UpdateOffers &offers, Navigator &navigator,
        DesktopNotifications &notifications, QObject *parent = nullptr);

    // The window whose activity silences the notices and which "Open" brings forward.
    void setWindow(QWindow *window) { m_window = window; }
    void setGatherTime(std::chrono::milliseconds time) { m_gather.setInterval(time); }

    static DesktopNotifications::Notice finishedNotice(const QStringList &names);
    static DesktopNotifications::Notice failedNotice(const QList<Failure> &failures);
    static DesktopNotifications::Notice updateNotice(const QString &version);

private:
    void onDownloadStatus(const QString &id, DownloadStatus status, const QString &message);
    void onUpdateOffered(const QString &version);
    void sendGathered();
    void open(const QString &tag);
    bool windowActive() const;

    Navigator &m_navigator;
    DesktopNotifications &m_notifications;
    QPointer<QWindow> m_window;
    QTimer m_gather;
    QStringList m_finished;
    QList<Failure> m_failed;
};
