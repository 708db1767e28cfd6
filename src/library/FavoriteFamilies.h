#pragma once

#include "catalogue/TitleListHolder.h"
#include "library/FavoriteFlag.h"
#include "state/KeyedFamily.h"

#include <variant>

// The favourite state, shared by every view that shows it and retired with its last watcher:
//  - favoriteFamily() / favoriteSeriesFamily(): one flag holder per movie / series id;
//  - favoriteMoviesFamily() / favoriteSeriesListFamily(): the signed-in user's favourite
//    lists, one per kind (hence the single key), paged like the catalogue's lists with the
//    console lines "Error fetching favorite movies: ..." / "Error fetching favorite series: ...".
// A toggle the service may have carried out reloads the list of its kind from page 1 when
// someone watches it, so a row under a detail screen shows the change when the user comes back.
// The holders ask ApiService and TokenStore of AppContext.
using FavoriteFamily = KeyedFamily<qint64, FavoriteFlag>;
using FavoriteMoviesFamily = KeyedFamily<std::monostate, MovieListHolder>;
using FavoriteSeriesListFamily = KeyedFamily<std::monostate, SeriesListHolder>;

FavoriteFamily &favoriteFamily();
FavoriteFamily &favoriteSeriesFamily();
FavoriteMoviesFamily &favoriteMoviesFamily();
FavoriteSeriesListFamily &favoriteSeriesListFamily();
