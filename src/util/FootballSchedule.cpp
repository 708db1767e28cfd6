/*
 * Turns the day-month-year texts of football records into calendar dates and short card labels,
 * and picks an icon from a league's name. Both date functions split the text on "-" and read the
 * parts through one number helper, but only the parser asks the calendar whether the day exists.
 * Nothing is kept between calls beyond constant tables.
 */
#include "util/FootballSchedule.h"

#include <array>

namespace FootballSchedule {

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QDate> parseDate(const QString &date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = wholeNumber(parts.at(0));
    const auto month = wholeNumber(parts.at(1));
    const auto year = wholeNumber(parts.at(2));
    if (!day || !month || !year)
        return std::nullopt;
    // QDate takes year, month, day, the reverse of the text's order.
    const QDate d(*year, *month, *day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString formatDate(const QString &date)
{
    static const std::array<const char *, 12> months
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return date;
    const auto day = wholeNumber(parts.at(0));
    const auto month = wholeNumber(parts.at(1));
    // The month must be checked before it indexes the table. The year is not read and the day is
    // not held to the month's length, so "31-02-2025" gives "Feb 31" here while parseDate returns
    // nothing.
    if (!day || !month || *month < 1 || *month > 12)
        return date;
    return QStringLiteral("%1 %2").arg(QLatin1String(months[size_t(*month - 1)])).arg(*day);
}

QString leagueIcon(const QString &league, bool darkMode)
{
    struct Rule
    {
        const char *contains;
        const char *dark;
        const char *light;
    };
    // First hit wins, so "Europa Conference" takes the Europa icon and "Euro 2024" the Euro one.
    static const Rule rules[] = {
        { "Champions", "uefa_dark.png", "uefa.png" },
        { "Europa", "europa_dark.png", "europa.png" },
        { "Premier", "premier_dark.png", "premier.png" },
        { "Serie", "seriea.png", "seriea.png" },
        { "La Liga", "laliga.png", "laliga.png" },
        { "Ligue", "ligue.png", "ligue.png" },
        { "World", "world.png", "world.png" },
        { "Conference", "euroconf.png", "euroconf.png" },
        { "Euro", "euro.png", "euro.png" },
        { "Bundesliga", "bundesliga.png", "bundesliga.png" },
        { "Copa", "copa.png", "copa.png" },
    };
    for (const Rule &rule : rules) {
        // The match is case-sensitive and may sit anywhere in the name. "Europa" must stay above
        // "Euro", which it contains.
        if (league.contains(QLatin1String(rule.contains)))
            return QStringLiteral("assets/images/") + QLatin1String(darkMode ? rule.dark : rule.light);
    }
    return QStringLiteral("assets/images/football.png");
}

} // namespace FootballSchedule
