/*
 * Formats sizes, remaining time and speed for display, each by choosing a unit from the value's
 * range and rounding to fixed decimals where fractions are shown.
 */
#include "util/DownloadTexts.h"

namespace DownloadTexts {

QString formatBytes(qint64 bytes)
{
    constexpr qint64 mib = 1024 * 1024;
    constexpr qint64 gib = 1024 * mib;
    if (bytes < 1)
        return QStringLiteral("0 B");
    if (bytes < gib)
        return QString::number(double(bytes) / double(mib), 'f', 2) + QStringLiteral(" MB");
    return QString::number(double(bytes) / double(gib), 'f', 2) + QStringLiteral(" GB");
}

QString formatDuration(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    // Total minutes, not the remainder: 3725 seconds give 1 hour and 62 minutes, and 62 - 60
    // leaves the 2 in "1h 2m left".
    const qint64 minutes = seconds / 60;
    if (hours > 0)
        return QStringLiteral("%1h %2m left").arg(hours).arg(minutes - 60 * hours);
    if (minutes < 1)
        return QStringLiteral("%1s left").arg(seconds);
    return QStringLiteral("%1m %2s left").arg(minutes).arg(seconds - 60 * minutes);
}

QString speedText(double kilobytesPerSecond)
{
    // Negated rather than written as "<= 0" so that NaN lands here too.
    if (!(kilobytesPerSecond > 0))
        return QStringLiteral("Calculating...");
    if (kilobytesPerSecond > 1024)
        return QString::number(kilobytesPerSecond / 1024, 'f', 2) + QStringLiteral(" MB/s");
    return QString::number(kilobytesPerSecond, 'f', 1) + QStringLiteral(" KB/s");
}

} // namespace DownloadTexts
