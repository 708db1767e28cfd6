/*
 * Turns download results and update offers into desktop notices while the window is inactive.
 * Download results pass through two lists and a single-shot timer, which sendGathered() empties
 * into at most one notice for each outcome; update offers go out at once. Window activity is
 * tested both when a result arrives and when the timer fires, so a user who has come back is not
 * notified. An opened notice returns through open(), where its tag decides whether to navigate.
 */
#include "app/BackgroundNotifier.h"

#include "account/UpdateOffers.h"
#include "app/WindowPreparer.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadFileName.h"
#include "navigation/Navigator.h"

#include <QWindow>

namespace {

const QString kDownloadManagerRoute = QStringLiteral("/download-manager");

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
}

BackgroundNotifier::BackgroundNotifier(DownloadEngine &engine, UpdateOffers &offers, Navigator &navigator,
    DesktopNotifications &notifications, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_notifications(notifications)
{
    // One firing for each batch; the next result after it starts the timer anew.
    m_gather.setSingleShot(true);
    m_gather.setInterval(kGatherTime);
    connect(&m_gather, &QTimer::timeout, this, &BackgroundNotifier::sendGathered);
    connect(&engine, &DownloadEngine::statusChanged, this, &BackgroundNotifier::onDownloadStatus);
    connect(&offers, &UpdateOffers::offered, this, &BackgroundNotifier::onUpdateOffered);
    connect(&notifications, &DesktopNotifications::opened, this, &BackgroundNotifier::open);
}

// Expects at least one name. One name gives "film.mp4" finished with an empty body; three give 3
// downloads finished, with one name on each line of the body.
DesktopNotifications::Notice BackgroundNotifier::finishedNotice(const QStringList &names)
{
    DesktopNotifications::Notice notice { kDownloadsTag, {}, {}, QStringLiteral("transfer.complete") };
    if (names.size() == 1) {
        notice.summary = quoted(names.constFirst()) + QStringLiteral(" finished");
    } else {
        notice.summary = QStringLiteral("%1 downloads finished").arg(names.size());
        notice.body = names.join(QLatin1Char('\n'));
    }
    return notice;
}

// Expects at least one failure. A single one puts its reason in the body; several give a line such
// as film.mp4: reason for each, so every reason stays with its download.
DesktopNotifications::Notice BackgroundNotifier::failedNotice(const QList<Failure> &failures)
{
    DesktopNotifications::Notice notice { kDownloadsTag, {}, {}, QStringLiteral("transfer.error") };
    if (failures.size() == 1) {
        notice.summary = quoted(failures.constFirst().name) + QStringLiteral(" failed");
        notice.body = failures.constFirst().reason;
        return notice;
    }
    notice.summary = QStringLiteral("%1 downloads failed").arg(failures.size());
    QStringList lines;
    for (const Failure &failure : failures)
        lines << failure.name + QStringLiteral(": ") + failure.reason;
    notice.body = lines.join(QLatin1Char('\n'));
    return notice;
}

DesktopNotifications::Notice BackgroundNotifier::updateNotice(const QString &version)
{
    // The words of the update dialog this notice leads to.
    return { kUpdateTag, QStringLiteral("Version အသစ်ထွက်နေပါပီ !"),
        QStringLiteral("v") + version + QStringLiteral(" ကို အခုပဲ Update လုပ်လိုက်ပါ"), {} };
}

void BackgroundNotifier::onDownloadStatus(const QString &id, DownloadStatus status, const QString &message)
{
    // NotFound counts as a failure too. Every other status except Complete is passed over, and
    // results that arrive while the window is active are not kept for later.
    const bool failed = status == DownloadStatus::Failed || status == DownloadStatus::NotFound;
    if ((status != DownloadStatus::Complete && !failed) || windowActive())
        return;
    // The name the download card shows.
    const QString name = DownloadFileName::percentDecoded(id);
    // An empty message would leave the notice without a reason, so the status's display word
    // stands in.
    if (failed)
        m_failed.append({ name, message.isEmpty() ? DownloadStatuses::displayWord(status) : message });
    else
        m_finished.append(name);
    // A running timer is not restarted, so a steady stream of results cannot postpone the notice.
    // With 2000 ms, results at 0 and 1500 ms go out together at 2000 ms, and one at 2500 ms opens
    // a new batch.
    if (!m_gather.isActive())
        m_gather.start();
}

void BackgroundNotifier::sendGathered()
{
    // Both lists are emptied before the window is tested, so results dropped because the user came
    // back do not turn up in a later batch.
    const QStringList finished = std::exchange(m_finished, {});
    const QList<Failure> failed = std::exchange(m_failed, {});
    // Back at the window meanwhile: the download screen says the rest.
    if (windowActive())
        return;
    if (!finished.isEmpty())
        m_notifications.show(finishedNotice(finished));
    if (!failed.isEmpty())
        m_notifications.show(failedNotice(failed));
}

// Not gathered: an offer made while the window is active is dropped here.
void BackgroundNotifier::onUpdateOffered(const QString &version)
{
    if (!windowActive())
        m_notifications.show(updateNotice(version));
}

void BackgroundNotifier::open(const QString &tag)
{
    // Done for every tag; the update notice needs nothing more.
    WindowPreparer::bringForward(m_window);
    if (tag != kDownloadsTag)
        return;
    // The route table translates the route into the screen it shows, which is what currentScreen()
    // can be compared with. Without the test, opening a notice on the download manager would push
    // a second copy of it.
    if (m_navigator.currentScreen() != Navigator::routeTable().value(kDownloadManagerRoute))
        m_navigator.pushNamed(kDownloadManagerRoute);
}

bool BackgroundNotifier::windowActive() const
{
    // The QPointer becomes null when the window is destroyed. With no window the answer is false,
    // so notices are sent.
    return m_window && m_window->isActive();
}
