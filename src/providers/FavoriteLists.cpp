#include "providers/FavoriteLists.h"

#include "providers/UserTitleLists.h"

using UserTitleLists::followUser;
using UserTitleLists::signedIn;

FavoriteTitleList::FavoriteTitleList(QObject *parent)
    : TitleListModel(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<FavoriteTitleList> FavoriteTitleList::watching(TitleKind::Value kind)
{
    auto list = std::make_unique<FavoriteTitleList>();
    list->m_kind = kind;
    list->rewatch();
    return list;
}

void FavoriteTitleList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    rewatch();
    emit kindChanged();
}

void FavoriteTitleList::watchCurrent()
{
    if (!signedIn())
        return show(nullptr);
    if (m_kind == TitleKind::Series)
        show(titlesOf(favoriteSeriesListProvider().watch({})));
    else
        show(titlesOf(favoriteMoviesProvider().watch({})));
}
