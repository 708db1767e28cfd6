/*
 * Backs the QML entries of the title screens. A setter stores its part of the key and, only when
 * the value really changed, reports it through keyWasSet() or changed(); watchKey() maps the
 * current key to the shared value of the family for that kind, and the getters read that value
 * through valueOf(), falling back to something empty while there is none.
 */
#include "catalogue/TitleEntries.h"

#include "catalogue/DetailFamilies.h"

namespace {

// Sets `field` and reports whether it changed.
template <typename T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

template <typename T> QVariantList toVariantList(const QList<T> *values)
{
    QVariantList list;
    // A null pointer stands for a value that is not there, which QML sees as an empty list.
    if (!values)
        return list;
    list.reserve(values->size());
    for (const T &value : *values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

void TitleDetail::setKind(TitleKind::Value kind)
{
    if (assign(m_kind, kind))
        keyWasSet();
}

void TitleDetail::setTitleId(double id)
{
    // The comparison is made after idOf(), so two numbers that yield the same id do not count as a
    // change.
    if (assign(m_titleId, idOf(id)))
        keyWasSet();
}

TitleDetailView TitleDetail::detail() const
{
    const TitleDetailView *view = valueOf<TitleDetailView>();
    return view ? *view : TitleDetailView();
}

std::shared_ptr<SharedValueBase> TitleDetail::watchKey() const
{
    return (m_kind == TitleKind::Series ? seriesDetailFamily() : movieDetailFamily()).watch(m_titleId);
}

void RelatedTitles::setKind(TitleKind::Value kind)
{
    if (assign(m_kind, kind))
        keyWasSet();
}

void RelatedTitles::setTitleId(double id)
{
    // Only series are looked up by id. For a movie the id is just stored, and a later switch of
    // kind calls keyWasSet(), so it is not lost.
    if (assign(m_titleId, idOf(id)) && m_kind == TitleKind::Series)
        keyWasSet();
}

void RelatedTitles::setGenres(const QString &genres)
{
    // The mirror of setTitleId(): genres matter to movies only.
    if (assign(m_genres, genres) && m_kind == TitleKind::Movie)
        keyWasSet();
}

void RelatedTitles::setLeaveOut(double id)
{
    // This id filters the result and is no part of the key, so the list is announced as changed
    // without watching another value.
    if (assign(m_leaveOut, idOf(id)))
        emit changed();
}

QList<TitleView> RelatedTitles::titles() const
{
    const QList<TitleView> *all = valueOf<QList<TitleView>>();
    if (!all)
        return {};
    // Filters a copy, since the shared list must stay whole for other watchers. With ids 4, 7, 9
    // and 7 left out, 4 and 9 remain; a left-out id of 0 removes nothing.
    QList<TitleView> kept = *all;
    if (m_leaveOut > 0)
        kept.removeIf([this](const TitleView &title) { return title.id == m_leaveOut; });
    return kept;
}

QVariantList RelatedTitles::titlesForQml() const
{
    const QList<TitleView> kept = titles();
    return toVariantList(&kept);
}

std::shared_ptr<SharedValueBase> RelatedTitles::watchKey() const
{
    if (m_kind == TitleKind::Series)
        return relatedSeriesFamily().watch(m_titleId);
    // Movies whose genre lists begin with the same genre use the same key.
    return relatedMoviesFamily().watch(firstGenre(m_genres));
}

void TitleCast::setKind(TitleKind::Value kind)
{
    if (assign(m_kind, kind))
        keyWasSet();
}

void TitleCast::setName(const QString &name)
{
    if (assign(m_name, name))
        keyWasSet();
}

void TitleCast::setYear(const QString &year)
{
    if (assign(m_year, year))
        keyWasSet();
}

QList<CastMember> TitleCast::people() const
{
    const QList<CastMember> *people = valueOf<QList<CastMember>>();
    return people ? *people : QList<CastMember>();
}

QVariantList TitleCast::peopleForQml() const
{
    return toVariantList(valueOf<QList<CastMember>>());
}

std::shared_ptr<SharedValueBase> TitleCast::watchKey() const
{
    const CastKey key { m_name, m_year };
    return (m_kind == TitleKind::Series ? seriesCastFamily() : movieCastFamily()).watch(key);
}

void RecentEpisodes::setSeriesId(double id)
{
    if (assign(m_seriesId, idOf(id)))
        keyWasSet();
}

QVariantList RecentEpisodes::episodesForQml() const
{
    return toVariantList(valueOf<QList<EpisodeView>>());
}

std::shared_ptr<SharedValueBase> RecentEpisodes::watchKey() const
{
    return recentEpisodesFamily().watch(m_seriesId);
}
