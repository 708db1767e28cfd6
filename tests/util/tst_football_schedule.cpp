/*
 * Checks how football replays are sorted, dated, grouped and given a league icon by
 * FootballSchedule. Records are built with just the fields a test needs, and lists are compared
 * through their ids, so a wrong order shows up as a short list of numbers. Dates are
 * day-month-year text, and sorting and card text judge them differently: a text that sorts as
 * unreadable may still be shown as a date.
 */
#include "data/models/FootballRecords.h"
#include "util/FootballSchedule.h"

#include <QtTest>

// Dates, ordering, grouping and league icons of the football feeds.
class TestFootballSchedule : public QObject
{
    Q_OBJECT

private slots:
    void ordersNewestFirstWithUnreadableDatesLast_data();
    void ordersNewestFirstWithUnreadableDatesLast();
    void cardDateText_data();
    void cardDateText();
    void groupsByLeagueInOrderOfFirstAppearance();
    void leagueIcons_data();
    void leagueIcons();
};

namespace {

// The default league serves the sorting test, where only id and date matter.
FootballReplay replay(qint64 id, const QString &date, const QString &league = QStringLiteral("L"))
{
    FootballReplay r;
    r.id = id;
    r.date = date;
    r.league = league;
    return r;
}

// Reduces a list to its ids in the same order, which is enough to compare order and membership.
QList<qint64> ids(const QList<FootballReplay> &list)
{
    QList<qint64> out;
    for (const FootballReplay &r : list)
        out << r.id;
    return out;
}

} // namespace

// In the unreadable row, "1-1-2020" is a real date in spite of its single digits. Its id 9
// therefore follows 5 (12 May) and 2 (10 May) as the oldest readable date, ahead of the unreadable
// ids 1, 3, 4, 6, 7 and 8.
void TestFootballSchedule::ordersNewestFirstWithUnreadableDatesLast_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QList<qint64>>("expected"); // ids are positions in `dates`, from 1

    // Compared as plain text, "31-12-2024" would come first; by date, 1 January 2025 (id 2) leads,
    // then 31 December (1), then 15 June (3).
    QTest::newRow("across a year end") << QStringList { "31-12-2024", "01-01-2025", "15-06-2024" }
                                       << QList<qint64> { 2, 1, 3 };
    // Ids 1, 3 and 4 share a date and must keep their order, so the sort has to be stable.
    QTest::newRow("equal dates keep their order")
        << QStringList { "01-03-2025", "02-03-2025", "01-03-2025", "01-03-2025" } << QList<qint64> { 2, 1, 3, 4 };
    // Year first, slashes, a day the calendar lacks, a month 13, words, nothing: all last, in
    // the order they came.
    QTest::newRow("unreadable dates go last") << QStringList { "2025/01/01", "10-05-2025", "31-02-2025", "",
        "12-05-2025", "31-13-2025", "soon", "2025-12-31", "1-1-2020" }
                                              << QList<qint64> { 5, 2, 9, 1, 3, 4, 6, 7, 8 };
    QTest::newRow("only unreadable") << QStringList { "x", "y", "z" } << QList<qint64> { 1, 2, 3 };
}

void TestFootballSchedule::ordersNewestFirstWithUnreadableDatesLast()
{
    QFETCH(QStringList, dates);
    QFETCH(QList<qint64>, expected);
    QList<FootballReplay> list;
    // Ids start at 1, so an expected id is the position in the row plus one.
    for (qsizetype i = 0; i < dates.size(); ++i)
        list << replay(i + 1, dates.at(i));
    FootballSchedule::sortNewestFirst(list);
    QCOMPARE(ids(list), expected);
}

void TestFootballSchedule::cardDateText_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    // The day loses its leading zero, and the year is left out.
    QTest::newRow("usual") << "07-06-2025"
                           << "Jun 7";
    QTest::newRow("year end") << "31-12-2025"
                              << "Dec 31";
    // The parts are taken by position, so 2025 stands where the day belongs and 31 is ignored. The
    // day is not checked against the calendar, though sorting calls this same text unreadable.
    QTest::newRow("year first reads the year as the day") << "2025-12-31"
                                                          << "Dec 2025";
    QTest::newRow("slashes") << "31/12/2025"
                             << "31/12/2025";
    // A month outside 1 to 12 has no name, so the text comes back unchanged, as do texts with a
    // day that is no number or without three parts.
    QTest::newRow("month 13") << "31-13-2025"
                              << "31-13-2025";
    QTest::newRow("month 0") << "31-00-2025"
                             << "31-00-2025";
    QTest::newRow("words") << "aa-06-2025"
                           << "aa-06-2025";
    QTest::newRow("two parts") << "07-06"
                               << "07-06";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFootballSchedule::cardDateText()
{
    QFETCH(QString, date);
    QFETCH(QString, text);
    QCOMPARE(FootballSchedule::formatDate(date), text);
}

// Groups come in the order in which their league first appears, and records keep their order
// within a group. Serie A comes first because record 1 opens it, and record 3 joins it later.
void TestFootballSchedule::groupsByLeagueInOrderOfFirstAppearance()
{
    // Name order would be "Bundesliga", "La Liga", "la liga", "Serie A".
    const QList<FootballReplay> list = { replay(1, {}, "Serie A"), replay(2, {}, "Bundesliga"),
        replay(3, {}, "Serie A"), replay(4, {}, "La Liga"), replay(5, {}, "la liga"), replay(6, {}, "Bundesliga") };
    const auto groups = FootballSchedule::groupByLeague(list);
    QStringList leagues;
    QList<QList<qint64>> members;
    for (const auto &g : groups) {
        leagues << g.league;
        members << ids(g.records);
    }
    // League names are matched with letter case, so "La Liga" and "la liga" are two groups.
    QCOMPARE(leagues, QStringList({ "Serie A", "Bundesliga", "La Liga", "la liga" }));
    // The outer parentheses keep the commas in the braces from being read as further macro
    // arguments.
    QCOMPARE(members, (QList<QList<qint64>> { { 1, 3 }, { 2, 6 }, { 4 }, { 5 } }));
    QVERIFY(FootballSchedule::groupByLeague(QList<FootballReplay>()).isEmpty());
}

void TestFootballSchedule::leagueIcons_data()
{
    QTest::addColumn<QString>("league");
    QTest::addColumn<QString>("dark");
    QTest::addColumn<QString>("light");
    QTest::newRow("champions") << "UEFA Champions League"
                               << "uefa_dark.png"
                               << "uefa.png";
    QTest::newRow("premier") << "Premier League"
                             << "premier_dark.png"
                             << "premier.png";
    // This name contains "Europa", "Conference" and "Euro". Europa has to win, so it must be tried
    // before the other two; "Euro" is also the start of "Europa".
    QTest::newRow("europa conference takes europa") << "UEFA Europa Conference League"
                                                    << "europa_dark.png"
                                                    << "europa.png";
    QTest::newRow("conference") << "UEFA Conference League"
                                << "euroconf.png"
                                << "euroconf.png";
    QTest::newRow("euro") << "UEFA Euro 2024"
                          << "euro.png"
                          << "euro.png";
    QTest::newRow("serie") << "Serie A"
                           << "seriea.png"
                           << "seriea.png";
    // Names are matched with letter case; one that does not match gets the general football icon.
    QTest::newRow("case counts") << "premier league"
                                 << "football.png"
                                 << "football.png";
    QTest::newRow("other") << "MLS"
                           << "football.png"
                           << "football.png";
}

void TestFootballSchedule::leagueIcons()
{
    QFETCH(QString, league);
    QFETCH(QString, dark);
    QFETCH(QString, light);
    // leagueIcon gives a path without the ":/" of Qt resources, which the checks below add. The
    // images must therefore be built into the test program.
    QCOMPARE(FootballSchedule::leagueIcon(league, true), "assets/images/" + dark);
    QCOMPARE(FootballSchedule::leagueIcon(league, false), "assets/images/" + light);
    // Every icon named is one we ship.
    QVERIFY(QFile::exists(":/" + FootballSchedule::leagueIcon(league, true)));
    QVERIFY(QFile::exists(":/" + FootballSchedule::leagueIcon(league, false)));
}

QTEST_GUILESS_MAIN(TestFootballSchedule)
#include "tst_football_schedule.moc"
