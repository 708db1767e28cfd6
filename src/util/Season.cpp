/*
 * Maps two reserved season numbers to words, others to "Season N".
 */
#include "util/Season.h"

QString getSeriesSeason(qint64 seasonNumber)
{
    if (seasonNumber == 0)
        return QStringLiteral("Complete");
    if (seasonNumber == 99)
        return QStringLiteral("Ongoing");
    return QStringLiteral("Season %1").arg(seasonNumber);
}
