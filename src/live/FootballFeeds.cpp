/*
 * Turns one answer of records into ready-made sections for a screen. A subclass constructor calls
 * reload(), which enters the loading state and starts the subclass's fetch(). The answer comes
 * back through take(), which replaces the sections and the count and then ends the loading as done
 * or failed.
 */
#include "live/FootballFeeds.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "util/FootballSchedule.h"

namespace {

// section() calls item() for every record type; overload resolution picks this plain function for
// a FootballMatch, which therefore gets no hasRecording key.
QVariantMap item(const FootballMatch &m)
{
    QVariantMap map = m.toJson().toVariantMap();
    map.insert(QStringLiteral("dateText"), FootballSchedule::formatDate(m.date));
    return map;
}

template <typename Recording> QVariantMap item(const Recording &r)
{
    QVariantMap map = r.toJson().toVariantMap();
    map.insert(QStringLiteral("dateText"), FootballSchedule::formatDate(r.date));
    map.insert(QStringLiteral("hasRecording"), r.hasRecording());
    return map;
}

template <typename Record>
QVariantMap section(const QString &title, const QString &league, const QList<Record> &records)
{
    QVariantList items;
    for (const Record &r : records)
        items << item(r);
    return { { QStringLiteral("title"), QStringLiteral("%1 (%2)").arg(title).arg(records.size()) },
        { QStringLiteral("league"), league }, { QStringLiteral("items"), items } };
}

} // namespace

FootballFeed::FootballFeed(ApiService &api, QString allTitle, QObject *parent)
    : RequestController(parent)
    , m_api(api)
    , m_allTitle(std::move(allTitle))
{ }

void FootballFeed::reload()
{
    setLoading();
    m_fetch = fetch();
}

template <typename Record> void FootballFeed::take(ApiResult<QList<Record>> result, bool sortByDate)
{
    // The old answer is dropped before the result is looked at, so a failed reload leaves no
    // sections and a count of 0.
    m_sections.clear();
    m_count = 0;
    if (!result) {
        setFailed(result.error());
        return;
    }
    QList<Record> records = std::move(result).value();
    // Sorting comes before grouping because the league sections follow the order of each league's
    // first record.
    if (sortByDate)
        FootballSchedule::sortNewestFirst(records);
    m_count = int(records.size());
    if (!records.isEmpty()) {
        // Each record is listed twice: two matches of league A and one of B give "Upcoming
        // Football Live (3)", "A (2)" and "B (1)".
        m_sections << section(m_allTitle, QString(), records);
        for (const auto &group : FootballSchedule::groupByLeague(records))
            m_sections << section(group.league, group.league, group.records);
    }
    // An empty list counts as an answer too, and a later failure does not reset the flag.
    m_hasAnswer = true;
    setDone();
}

FootballMatchFeed::FootballMatchFeed(QObject *parent)
    : FootballMatchFeed(*AppContext::instance().apiService(), parent)
{ }

FootballMatchFeed::FootballMatchFeed(ApiService &api, QObject *parent)
    : FootballFeed(api, QStringLiteral("Upcoming Football Live"), parent)
{
    // The call belongs in the subclass constructor: during the base constructor fetch() is still
    // pure virtual.
    reload();
}

RequestHandle FootballMatchFeed::fetch()
{
    return api().getFootballMatches(
        this, [this](ApiResult<QList<FootballMatch>> result) { take(std::move(result), false); });
}

FootballReplayFeed::FootballReplayFeed(QObject *parent)
    : FootballReplayFeed(*AppContext::instance().apiService(), parent)
{ }

FootballReplayFeed::FootballReplayFeed(ApiService &api, QObject *parent)
    : FootballFeed(api, QStringLiteral("Recently Added"), parent)
{
    reload();
}

RequestHandle FootballReplayFeed::fetch()
{
    return api().getFootballReplay(
        this, [this](ApiResult<QList<FootballReplay>> result) { take(std::move(result), true); });
}

FootballHighlightFeed::FootballHighlightFeed(QObject *parent)
    : FootballHighlightFeed(*AppContext::instance().apiService(), parent)
{ }

FootballHighlightFeed::FootballHighlightFeed(ApiService &api, QObject *parent)
    : FootballFeed(api, QStringLiteral("Recently Added"), parent)
{
    reload();
}

RequestHandle FootballHighlightFeed::fetch()
{
    return api().getFootballHighLight(
        this, [this](ApiResult<QList<FootballHighlight>> result) { take(std::move(result), true); });
}
