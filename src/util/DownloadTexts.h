#pragma once

#include <QString>

// The texts a download card computes from its numbers.
namespace DownloadTexts {

// "0 B" below one byte; MiB with two decimals (" MB") below 1 GiB; GiB (" GB") above.
QString formatBytes(qint64 bytes);
// "1h 2m left", "1m 1s left", "59s left".
QString formatDuration(qint64 seconds);
// "Calculating..." until a speed is known; "1024.0 KB/s"; "1.00 MB/s" above 1024 KB/s.
QString speedText(double kilobytesPerSecond);

} // namespace DownloadTexts
