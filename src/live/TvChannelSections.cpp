/*
 * Sorts channels into named sections, searches them and words the row titles, while
 * RecentTvChannels keeps the recent ids in the preferences. build() fills the sections by
 * position, and inDisplayOrder() then picks them out by name. A new theme therefore needs an entry
 * both in themes() and in displayOrder(), or its row never shows.
 */
#include "live/TvChannelSections.h"

#include "platform/Preferences.h"

namespace TvChannelSections {

namespace {

const QString kRecent = QStringLiteral("Recent");
const QString kAll = QStringLiteral("All TV Channels");

// The theme rows in building order, with the category words and name parts that put a
// channel in them. Words compare whole; names by containment.
struct Theme
{
    QString section;
    QStringList words;
    QString nameContains;
};

const QList<Theme> &themes()
{
    static const QList<Theme> list = {
        { QStringLiteral("Upcoming Events"), { QStringLiteral("events") }, {} },
        { QStringLiteral("Sports"), { QStringLiteral("sports") }, {} },
        { QStringLiteral("Fight"), { QStringLiteral("fight") }, QStringLiteral("fight") },
        { QStringLiteral("Myanmar"), { QStringLiteral("myanmar") }, {} },
        { QStringLiteral("Entertainment"), { QStringLiteral("entertainment"), QStringLiteral("entertainments") }, {} },
        { QStringLiteral("Music"), { QStringLiteral("music") }, {} },
        { QStringLiteral("Golf"), { QStringLiteral("golf") }, QStringLiteral("golf") },
        { QStringLiteral("Tennis"), { QStringLiteral("tennis") }, QStringLiteral("tennis") },
    };
    return list;
}

// Expects words and name already lower-cased, as the theme entries are. A channel named "Golf HD"
// without categories fits Golf, but "Sports HD" does not fit Sports, which has no name part.
bool belongs(const Theme &theme, const QStringList &words, const QString &name)
{
    for (const QString &w : theme.words)
        if (words.contains(w))
            return true;
    // The emptiness test is needed because every text contains the empty string, which would put
    // all channels in such a theme.
    return !theme.nameContains.isEmpty() && name.contains(theme.nameContains);
}

} // namespace

QList<Section> build(const QList<TvChannel> &channels, const QList<qint64> &recentIds)
{
    QList<Section> sections { { kRecent, {} }, { kAll, channels } };
    for (const Theme &theme : themes())
        sections.append({ theme.section, {} });
    for (const TvChannel &channel : channels) {
        // "Sports, Fight" becomes "sports" and "fight", so the channel lands in both rows; without
        // the trimming " fight" would match no word.
        QStringList words = channel.categories.value_or(QString()).toLower().split(QLatin1Char(','));
        for (QString &w : words)
            w = w.trimmed();
        const QString name = channel.channelname.toLower();
        // Positions 0 and 1 are "Recent" and "All TV Channels", so theme t sits at t + 2:
        // "Upcoming Events", theme 0, is section 2.
        for (qsizetype t = 0; t < themes().size(); ++t)
            if (belongs(themes().at(t), words, name))
                sections[t + 2].channels.append(channel);
    }
    for (qint64 id : recentIds) {
        // A recent id that the current list lacks is passed over here but stays in the store, so
        // the channel reappears once the list has it again.
        const auto it
            = std::find_if(channels.cbegin(), channels.cend(), [id](const TvChannel &c) { return c.id == id; });
        if (it != channels.cend())
            sections[0].channels.append(*it);
    }
    // Removal has to wait until everything is filled, because it shifts the positions used above.
    sections.removeIf([](const Section &s) { return s.channels.isEmpty() && s.name != kAll; });
    return sections;
}

const QStringList &displayOrder()
{
    static const QStringList order = { kRecent, QStringLiteral("Upcoming Events"), kAll, QStringLiteral("Sports"),
        QStringLiteral("Myanmar"), QStringLiteral("Entertainment"), QStringLiteral("Fight"), QStringLiteral("Music"),
        QStringLiteral("Golf"), QStringLiteral("Tennis") };
    return order;
}

QList<Section> inDisplayOrder(const QList<Section> &built)
{
    QList<Section> ordered;
    // A built section whose name is not in displayOrder() is silently left out.
    for (const QString &name : displayOrder()) {
        const auto it = std::find_if(built.cbegin(), built.cend(), [&](const Section &s) { return s.name == name; });
        if (it != built.cend())
            ordered.append(*it);
    }
    return ordered;
}

QList<TvChannel> search(const QList<TvChannel> &channels, const QString &query)
{
    const QString q = query.toLower();
    QList<TvChannel> found;
    for (const TvChannel &c : channels)
        if (c.channelname.toLower().contains(q) || c.categories.value_or(QString()).toLower().contains(q))
            found.append(c);
    return found;
}

QString rowTitle(const QString &section, qsizetype count)
{
    // These names read well alone; the others gain " Channels", so "Recent" with 3 entries becomes
    // "Recent Channels (3)".
    static const QStringList plain = { QStringLiteral("Search Results"), kAll, QStringLiteral("Upcoming Events") };
    return QStringLiteral("%1%2 (%3)")
        .arg(section, plain.contains(section) ? QString() : QStringLiteral(" Channels"))
        .arg(count);
}

} // namespace TvChannelSections

RecentTvChannels::RecentTvChannels(Preferences &preferences)
    : m_preferences(preferences)
{
    for (const QString &text : m_preferences.value(kKey).toStringList()) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok)
            m_ids.append(id);
    }
}

void RecentTvChannels::add(qint64 id)
{
    // Removing the id first avoids a repeat and moves a known channel to the front: adding 8 to 5,
    // 3, 8 gives 8, 5, 3.
    m_ids.removeAll(id);
    m_ids.prepend(id);
    // The cut drops entries from the end, which are the ones opened longest ago.
    if (m_ids.size() > kLimit)
        m_ids.resize(kLimit);
    store();
}

void RecentTvChannels::remove(qint64 id)
{
    m_ids.removeAll(id);
    store();
}

void RecentTvChannels::store()
{
    QStringList texts;
    for (qint64 id : std::as_const(m_ids))
        texts << QString::number(id);
    m_preferences.setValue(kKey, texts);
    m_preferences.sync();
}
