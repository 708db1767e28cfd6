#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The date of a history entry and how the history list groups and labels it. The service writes
// "dd-MM-yyyy hh:mm a" in local time (day first, 12-hour clock); entries also arrive without
// leading zeros or with a lower-case "am"/"pm". The markers are the English ones whatever the
// system's language, so reading never depends on the locale. Anything else has no date.
namespace HistoryDates {

std::optional<QDateTime> parse(const QString &text);

// Rows whose keys differ from the row before them start a new group: the parsed day, else the
// raw text (so unreadable neighbours with the same text stay together).
QString groupKey(const QString &text);

// The heading of a group: "Today" and "Yesterday" by calendar day (not by 24-hour spans),
// otherwise "05 Mar 2025"; "Recent activity" for an entry without a date.
QString headerLabel(const QString &text, const QDate &today);

// "9:05 PM", or the raw text for an entry without a date.
QString timeLabel(const QString &text);

// For each row in the order received, its group heading, or an empty text where the row
// continues the group of the row before it.
QList<QString> headers(const QList<QString> &dates, const QDate &today);

} // namespace HistoryDates
