#include "providers/FavoriteLists.h"

FavoriteMovieList::FavoriteMovieList(QObject *parent)
    : MovieRows(parent)
{ }

std::unique_ptr<FavoriteMovieList> FavoriteMovieList::watching()
{
    auto list = std::make_unique<FavoriteMovieList>();
    list->rewatch();
    return list;
}

FavoriteSeriesList::FavoriteSeriesList(QObject *parent)
    : SeriesRows(parent)
{ }

std::unique_ptr<FavoriteSeriesList> FavoriteSeriesList::watching()
{
    auto list = std::make_unique<FavoriteSeriesList>();
    list->rewatch();
    return list;
}
