#pragma once

#include "providers/FavoriteNotifier.h"
#include "providers/KeyedFamily.h"
#include "providers/TitleListHolder.h"

#include <variant>

// The favourite state, shared by every view that shows it and retired with its last watcher:
//  - favoriteProvider() / favoriteSeriesProvider(): one flag holder per movie / series id;
//  - favoriteMoviesProvider() / favoriteSeriesListProvider(): the signed-in user's favourite
//    lists, one per kind (hence the single key), paged like the catalogue's lists with the
//    console lines "Error fetching favorite movies: ..." / "Error fetching favorite series: ...".
// A toggle the service may have carried out reloads the list of its kind from page 1 when
// someone watches it, so a row under a detail screen shows the change when the user comes back.
// The holders ask ApiService and TokenStore of AppContext.
using FavoriteFamily = KeyedFamily<qint64, FavoriteNotifier>;
using FavoriteMoviesFamily = KeyedFamily<std::monostate, MoviesNotifier>;
using FavoriteSeriesListFamily = KeyedFamily<std::monostate, SeriesNotifier>;

FavoriteFamily &favoriteProvider();
FavoriteFamily &favoriteSeriesProvider();
FavoriteMoviesFamily &favoriteMoviesProvider();
FavoriteSeriesListFamily &favoriteSeriesListProvider();
