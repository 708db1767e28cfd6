#pragma once

#include "providers/FavoriteFamilies.h"
#include "providers/TitleListModel.h"

// The signed-in user's favourite movies as a model: `FavoriteMovieList { active: UserProvider.signedIn }`,
// with the roles and properties of every movie list (MovieRows, TitleListModel). All views
// share one list, which starts again from page 1 after a toggle (FavoriteFamilies.h).
class FavoriteMovieList : public MovieRows
{
    Q_OBJECT
    QML_ELEMENT

public:
    // QML: watches once the component is complete, with `active` as given.
    explicit FavoriteMovieList(QObject *parent = nullptr);
    // C++: watches at once.
    static std::unique_ptr<FavoriteMovieList> watching();

protected:
    void watchCurrent() override { show(favoriteMoviesProvider().watch({})); }
};

// The signed-in user's favourite series: `FavoriteSeriesList { }`, as FavoriteMovieList.
class FavoriteSeriesList : public SeriesRows
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FavoriteSeriesList(QObject *parent = nullptr);
    static std::unique_ptr<FavoriteSeriesList> watching();

protected:
    void watchCurrent() override { show(favoriteSeriesListProvider().watch({})); }
};
