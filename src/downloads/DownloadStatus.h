#pragma once

#include <QString>

// The states of one download. The words are what the download store keeps.
enum class DownloadStatus { Enqueued, Running, Complete, NotFound, Failed, Canceled, WaitingToRetry, Paused };

namespace DownloadStatuses {

QString word(DownloadStatus status);
// The status a stored word names; any other word (such as "pending") reads as paused.
DownloadStatus fromWord(const QString &word);
// The word as the card shows it: first letter upper case, the rest lower case.
QString displayWord(DownloadStatus status);
// Complete and canceled are final: a late report never moves a download out of them.
bool isFinal(DownloadStatus status);

} // namespace DownloadStatuses
