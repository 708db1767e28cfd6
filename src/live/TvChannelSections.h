#pragma once

#include "data/models/LibraryRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

class Preferences;

// The rows of the TV screen: which channels each theme row holds, the search, and the
// recently opened channels. Pure functions apart from RecentTvChannels' store.
namespace TvChannelSections {

struct Section
{
    QString name;
    QList<TvChannel> channels;
};

// The sections in building order ("Recent", "All TV Channels", "Upcoming Events", "Sports",
// "Fight", "Myanmar", "Entertainment", "Music", "Golf", "Tennis"), each in the list's order;
// empty sections are left out, except "All TV Channels". "Recent" follows `recentIds`.
QList<Section> build(const QList<TvChannel> &channels, const QList<qint64> &recentIds);

// The order the screen shows them in.
const QStringList &displayOrder();

// `build`'s sections rearranged in display order.
QList<Section> inDisplayOrder(const QList<Section> &built);

// Channels whose lower-cased name or categories contain the lower-cased query, in order.
QList<TvChannel> search(const QList<TvChannel> &channels, const QString &query);

// "Sports Channels (12)", "All TV Channels (40)", "Search Results (2)".
QString rowTitle(const QString &section, qsizetype count);

} // namespace TvChannelSections

// The channels opened last: ids, newest first, at most 20, no repeats. Read from the
// preferences key "recent_tv_channels" (a list of decimal strings; others are dropped) when
// created, and written back after every change, so it survives restarts.
class RecentTvChannels
{
public:
    static constexpr int kLimit = 20;
    static inline const QString kKey = QStringLiteral("recent_tv_channels");

    explicit RecentTvChannels(Preferences &preferences);

    const QList<qint64> &ids() const { return m_ids; }
    void add(qint64 id);
    void remove(qint64 id);

private:
    void store();

    Preferences &m_preferences;
    QList<qint64> m_ids;
};
