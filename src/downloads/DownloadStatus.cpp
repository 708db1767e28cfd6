/*
 * Converts between a download's status and its stored word through one table searched in both
 * directions, so what word() gives reads back as the same status. Matching is exact, case
 * included.
 */
#include "downloads/DownloadStatus.h"

#include <array>

namespace {

struct Named
{
    DownloadStatus status;
    const char *word;
};

// In the order a stored word is looked up.
constexpr std::array<Named, 8> names { {
    { DownloadStatus::Enqueued, "enqueued" },
    { DownloadStatus::Running, "running" },
    { DownloadStatus::Complete, "complete" },
    { DownloadStatus::NotFound, "notFound" },
    { DownloadStatus::Failed, "failed" },
    { DownloadStatus::Canceled, "canceled" },
    { DownloadStatus::WaitingToRetry, "waitingToRetry" },
    { DownloadStatus::Paused, "paused" },
} };

} // namespace

namespace DownloadStatuses {

QString word(DownloadStatus status)
{
    for (const Named &n : names) {
        if (n.status == status)
            return QString::fromLatin1(n.word);
    }
    // Each enumerator has a row above, so only a value outside the enum gets here; the fallback
    // agrees with fromWord().
    return QStringLiteral("paused");
}

DownloadStatus fromWord(const QString &word)
{
    for (const Named &n : names) {
        if (word == QLatin1String(n.word))
            return n.status;
    }
    return DownloadStatus::Paused;
}

QString displayWord(DownloadStatus status)
{
    const QString w = word(status);
    // Lowering the tail also removes inner capitals: "notFound" becomes "Notfound" and
    // "waitingToRetry" becomes "Waitingtoretry".
    return w.left(1).toUpper() + w.mid(1).toLower();
}

bool isFinal(DownloadStatus status)
{
    return status == DownloadStatus::Complete || status == DownloadStatus::Canceled;
}

} // namespace DownloadStatuses
