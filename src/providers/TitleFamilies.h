#pragma once

#include "providers/KeyedFamily.h"
#include "providers/TitleListHolder.h"

// The catalogue's application-wide families: one list per category and kind, shared by every
// view that shows it (a row and the grid opened from it extend the same list), created by the
// first watcher and retired when the last one goes. Their holders ask ApiService of
// AppContext, so they exist only while the application context does.
using MoviesFamily = KeyedFamily<MovieCategory::Value, MoviesNotifier>;
using SeriesFamily = KeyedFamily<SeriesCategory::Value, SeriesNotifier>;

MoviesFamily &moviesProvider();
SeriesFamily &seriesProvider();
