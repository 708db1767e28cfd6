#pragma once

#include "providers/FavoriteFamilies.h"
#include "providers/TitleListModel.h"

// The signed-in user's favourite movies as a model: `FavoriteMovieList { }`, with the roles and
// properties of every movie list (MovieRows, TitleListModel). It watches the one shared list
// only while someone is signed in (UserProvider) and lets go of it on sign-out, so the next
// user starts from an empty list. The list starts again from page 1 after a toggle
// (FavoriteFamilies.h).
class FavoriteMovieList : public MovieRows
{
    Q_OBJECT
    QML_ELEMENT

public:
    // QML: watches once the component is complete.
    explicit FavoriteMovieList(QObject *parent = nullptr);
    // C++: watches at once.
    static std::unique_ptr<FavoriteMovieList> watching();

protected:
    void watchCurrent() override;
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
    void watchCurrent() override;
};
