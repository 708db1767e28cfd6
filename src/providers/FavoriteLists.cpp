#include "providers/FavoriteLists.h"

#include "providers/UserTitleLists.h"

using UserTitleLists::followUser;
using UserTitleLists::signedIn;

FavoriteMovieList::FavoriteMovieList(QObject *parent)
    : MovieRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<FavoriteMovieList> FavoriteMovieList::watching()
{
    auto list = std::make_unique<FavoriteMovieList>();
    list->rewatch();
    return list;
}

void FavoriteMovieList::watchCurrent()
{
    show(signedIn() ? favoriteMoviesProvider().watch({}) : nullptr);
}

FavoriteSeriesList::FavoriteSeriesList(QObject *parent)
    : SeriesRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<FavoriteSeriesList> FavoriteSeriesList::watching()
{
    auto list = std::make_unique<FavoriteSeriesList>();
    list->rewatch();
    return list;
}

void FavoriteSeriesList::watchCurrent()
{
    show(signedIn() ? favoriteSeriesListProvider().watch({}) : nullptr);
}
