/*
 * Reads the written time of a history entry and derives from it the group key, the heading and the
 * time label of a list row. Everything rests on one strict parse, and each function has its own
 * fallback for a text that fails it. The current day is passed in, so headings depend on the
 * arguments alone.
 */
#include "util/HistoryDates.h"

#include <QLocale>
#include <QRegularExpression>

namespace HistoryDates {

std::optional<QDateTime> parse(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})-(\d{1,2})-(\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour12 = match.captured(4).toInt();
    if (hour12 < 1 || hour12 > 12)
        return std::nullopt;
    const bool pm = match.captured(6).at(0).toLower() == QLatin1Char('p');
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // The remainder maps 12 to 0 before the afternoon's 12 is added: 12 AM is hour 0, 12 PM is 12
    // and 9 PM is 21.
    const QTime time(hour12 % 12 + (pm ? 12 : 0), match.captured(5).toInt());
    // The pattern checks only digit counts, so 31-02-2025 or minute 75 gets this far and is
    // refused here.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time);
}

QString groupKey(const QString &text)
{
    const auto at = parse(text);
    // Marked, so a raw text that happens to read like a day never joins that day's group.
    return at ? QStringLiteral("day:") + at->date().toString(Qt::ISODate) : QStringLiteral("raw:") + text;
}

QString headerLabel(const QString &text, const QDate &today)
{
    const auto at = parse(text);
    if (!at)
        return QStringLiteral("Recent activity");
    if (at->date() == today)
        return QStringLiteral("Today");
    if (at->date() == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return QLocale::c().toString(at->date(), QStringLiteral("dd MMM yyyy"));
}

QString timeLabel(const QString &text)
{
    const auto at = parse(text);
    return at ? QLocale::c().toString(at->time(), QStringLiteral("h:mm AP")) : text;
}

QList<QString> headers(const QList<QString> &dates, const QDate &today)
{
    QList<QString> out;
    out.reserve(dates.size());
    QString previousKey;
    for (qsizetype row = 0; row < dates.size(); ++row) {
        const QString key = groupKey(dates.at(row));
        // Only neighbours are compared: days A, B, A give three headings, so the list must arrive
        // sorted for one heading per day.
        out.append(row == 0 || key != previousKey ? headerLabel(dates.at(row), today) : QString());
        previousKey = key;
    }
    return out;
}

} // namespace HistoryDates
