#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

// Dates, ordering, grouping and league icons of the football feeds. Pure functions.
namespace FootballSchedule {

// "dd-MM-yyyy" (day, month, year as whole numbers between "-"); nothing for any other form
// and for a day the calendar lacks (31-02-2025).
std::optional<QDate> parseDate(const QString &date);

// The card text of a date: "Jun 7" for 07-06-2025. Three parts of which the first two are
// whole numbers and the second a month 1..12; otherwise the text as it came.
QString formatDate(const QString &date);

// Newest first by `date`. Each date is read once; dates that cannot be read go last, and
// records with equal keys keep their order, so the result never depends on the sort's luck.
template <typename Record> void sortNewestFirst(QList<Record> &records)
{
    struct Keyed
    {
        std::optional<QDate> day;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        keys.push_back({ parseDate(records.at(i).date), i });
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed &a, const Keyed &b) {
        if (a.day && b.day)
            return *a.day > *b.day;
        return a.day.has_value() && !b.day.has_value();
    });
    QList<Record> sorted;
    sorted.reserve(records.size());
    for (const Keyed &k : keys)
        sorted.append(records.at(k.index));
    records = std::move(sorted);
}

template <typename Record> struct LeagueGroup
{
    QString league;
    QList<Record> records;
};

// Groups by the exact `league` text. Leagues come in the order of their first record, and
// each group keeps the order of the list.
template <typename Record> QList<LeagueGroup<Record>> groupByLeague(const QList<Record> &records)
{
    QList<LeagueGroup<Record>> groups;
    for (const Record &r : records) {
        auto it = std::find_if(
            groups.begin(), groups.end(), [&](const LeagueGroup<Record> &g) { return g.league == r.league; });
        if (it == groups.end())
            groups.append({ r.league, { r } });
        else
            it->records.append(r);
    }
    return groups;
}

// The asset path (under the resources' "assets/images") of a league's icon; some leagues
// have a variant for the dark theme.
QString leagueIcon(const QString &league, bool darkMode);

} // namespace FootballSchedule
