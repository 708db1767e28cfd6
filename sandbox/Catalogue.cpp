/*
 * Answers questions about the finished catalogue: lookup by id, category and popularity lists,
 * text search, related titles and paging arithmetic. The constructor fills the lists and their
 * indexes, and the queries here only read them. Most hand back ids, which pageSlice() can cut into
 * pages and movie() or seriesById() can resolve. Because ids rise with the position in the lists,
 * walking a list backwards gives newest first without sorting.
 */
#include "Catalogue.h"

#include <algorithm>

namespace {

const QStringList kRoles = { QStringLiteral("Detective"), QStringLiteral("Captain"), QStringLiteral("Doctor"),
    QStringLiteral("The Stranger"), QStringLiteral("Young Prince"), QStringLiteral("Agent"),
    QStringLiteral("Professor"), QStringLiteral("Mother"), QStringLiteral("The Pilot"), QStringLiteral("Narrator") };

} // namespace

// Compares whole entries, so "sports" does not hold "sport". Entries are trimmed, which lets
// "myanmar, news" hold "news"; the word itself is not trimmed.
bool containsWord(const QString &list, const QString &word)
{
    const QStringList parts = list.split(QLatin1Char(','));
    return std::any_of(parts.cbegin(), parts.cend(),
        [&](const QString &p) { return p.trimmed().compare(word, Qt::CaseInsensitive) == 0; });
}

QList<int> pageSlice(const QList<int> &ids, int page, int pageSize)
{
    if (page < 1)
        page = 1;
    // Widened before the multiplication so that a large page number does not overflow int. Page 3
    // of 20 starts at 40; a start at or past the end gives an empty page.
    const qsizetype from = qsizetype(page - 1) * pageSize;
    if (from >= ids.size())
        return {};
    return ids.mid(from, pageSize);
}

int lastPage(qsizetype total, int pageSize)
{
    // Rounds up: 41 titles at 20 a page give 60 / 20 = 3. An empty list would give 0, so it is
    // raised to 1.
    return std::max<int>(1, static_cast<int>((total + pageSize - 1) / pageSize));
}

Catalogue::Catalogue(quint32 seed, int movieCount)
{
    // People must exist before films and series, whose casts are drawn from m_actors.
    makePeople(seed);
    makeMovies(seed, movieCount);
    makeSeries(seed);
    makeFootball(seed);
    makeChannels();
}

const CatalogueMovie *Catalogue::movie(int id) const
{
    // The index maps an id to a position, so the pointer leads into m_movies and stays valid while
    // that list is unchanged.
    const auto it = m_movieIndex.constFind(id);
    return it == m_movieIndex.cend() ? nullptr : &m_movies.at(*it);
}

const CatalogueSeries *Catalogue::seriesById(int id) const
{
    const auto it = m_seriesIndex.constFind(id);
    return it == m_seriesIndex.cend() ? nullptr : &m_series.at(*it);
}

const CatalogueEpisode *Catalogue::episode(int id) const
{
    const auto it = m_episodeIndex.constFind(id);
    return it == m_episodeIndex.cend() ? nullptr : &m_episodes.at(*it);
}

const CatalogueActor *Catalogue::actor(int id) const
{
    const auto it = m_actorIndex.constFind(id);
    return it == m_actorIndex.cend() ? nullptr : &m_actors.at(*it);
}

const CatalogueActor *Catalogue::actorByName(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const CatalogueActor &a : m_actors)
        if (a.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QString Catalogue::character(int titleId, int actorId) const
{
    // Computed, not stored, so a pair keeps its role: 1001 * 31 + 7007 = 38038, and 38038 % 10 = 8
    // gives "The Pilot".
    return kRoles.at((titleId * 31 + actorId) % kRoles.size());
}

bool Catalogue::category(TitleKind kind, const QString &word, QList<int> &ids) const
{
    const QHash<QString, QList<int>> &lists = kind == TitleKind::Movie ? m_movieCategories : m_seriesCategories;
    const auto it = lists.constFind(word);
    // A known word with an empty list still returns true; an unknown one leaves ids untouched.
    if (it == lists.cend())
        return false;
    ids = *it;
    return true;
}

QList<int> Catalogue::popular(TitleKind kind, const QString &period) const
{
    QList<int> ids;
    if (kind == TitleKind::Movie)
        for (const CatalogueMovie &m : m_movies)
            ids << m.id;
    else
        for (const CatalogueSeries &s : m_series)
            ids << s.id;
    const quint32 salt = (period == QLatin1String("today")           ? 3u
                                 : period == QLatin1String("weekly") ? 7u
                                                                     : 11u)
        + (kind == TitleKind::Series ? 100u : 0u);
    // Unsigned arithmetic wraps, which scatters neighbouring ids into repeatable scores; only the
    // salt differs between periods and kinds.
    const auto score = [salt](int id) { return (quint32(id) * 2654435761u + salt * 97u) % 100000u; };
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return score(a) > score(b); });
    return ids;
}

namespace {

template <typename Title> QList<int> titlesContaining(const QList<Title> &titles, const QString &query)
{
    QList<int> ids;
    const QString q = query.trimmed();
    // contains() finds an empty text everywhere, so a blank query would otherwise return every
    // title.
    if (q.isEmpty())
        return ids;
    for (auto it = titles.crbegin(); it != titles.crend(); ++it)
        if (it->title.contains(q, Qt::CaseInsensitive))
            ids << it->id;
    return ids;
}

} // namespace

QList<int> Catalogue::search(TitleKind kind, const QString &query) const
{
    return kind == TitleKind::Movie ? titlesContaining(m_movies, query) : titlesContaining(m_series, query);
}

QList<int> Catalogue::relatedMovies(const QString &genre) const
{
    QList<int> ids;
    for (auto it = m_movies.crbegin(); it != m_movies.crend() && ids.size() < 12; ++it)
        if (containsWord(it->genres, genre.trimmed()))
            ids << it->id;
    return ids;
}

QList<int> Catalogue::relatedSeries(int seriesId) const
{
    QList<int> ids;
    const CatalogueSeries *s = seriesById(seriesId);
    if (!s)
        return ids;
    // Only the first genre counts: "Drama, Crime" finds other dramas.
    const QString first = s->genres.split(QLatin1Char(',')).first().trimmed();
    for (const CatalogueSeries &other : m_series)
        if (other.id != seriesId && containsWord(other.genres, first) && ids.size() < 12)
            ids << other.id;
    return ids;
}

QList<int> Catalogue::moviesWithActor(int actorId) const
{
    QList<int> ids;
    for (auto it = m_movies.crbegin(); it != m_movies.crend(); ++it)
        if (it->cast.contains(actorId))
            ids << it->id;
    return ids;
}

QList<int> Catalogue::seriesWithActor(int actorId) const
{
    QList<int> ids;
    for (auto it = m_series.crbegin(); it != m_series.crend(); ++it)
        if (it->cast.contains(actorId))
            ids << it->id;
    return ids;
}

QString Catalogue::downloadName(const CatalogueMovie &m)
{
    return QStringLiteral("%1 (%2).mp4").arg(m.title, m.year);
}

QString Catalogue::downloadName(const CatalogueSeries &s, const CatalogueEpisode &e)
{
    // The number is the place in episodeIds, so the third episode ends in E03.
    const int number = static_cast<int>(s.episodeIds.indexOf(e.id)) + 1;
    return QStringLiteral("%1 E%2.mp4").arg(s.title).arg(number, 2, 10, QLatin1Char('0'));
}
