/*
 * Prefixes the schedule's icon path to form a resource URL.
 */
#include "ui/FootballLabels.h"

#include "util/FootballSchedule.h"

QString FootballLabels::leagueIcon(const QString &league, bool darkMode)
{
    return QStringLiteral("qrc:/") + FootballSchedule::leagueIcon(league, darkMode);
}
