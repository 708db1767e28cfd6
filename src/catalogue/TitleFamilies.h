#pragma once

#include "catalogue/TitleListHolder.h"
#include "state/KeyedFamily.h"

// The catalogue's application-wide families: one list per category and kind, shared by every
// view that shows it (a row and the grid opened from it extend the same list), created by the
// first watcher and retired when the last one goes. Their holders ask ApiService of
// AppContext, so they exist only while the application context does.
using MoviesFamily = KeyedFamily<MovieCategory::Value, MovieListHolder>;
using SeriesFamily = KeyedFamily<SeriesCategory::Value, SeriesListHolder>;

MoviesFamily &moviesFamily();
SeriesFamily &seriesFamily();
