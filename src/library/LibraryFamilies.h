#pragma once

#include "catalogue/TitleListHolder.h"
#include "library/WatchHistory.h"
#include "state/KeyedFamily.h"

#include <variant>

// The signed-in user's library, each list shared by every view that shows it and retired with
// its last watcher (so the next opening loads afresh):
//  - recentMoviesFamily() / recentSeriesFamily(): the recently watched titles, paged like
//    the favourite lists ("Error fetching recent movies: ..." / "... series: ...");
//  - streamHistoryFamily() / downloadHistoryFamily(): the watch and download history.
// The holders ask ApiService and TokenStore of AppContext.
using RecentMoviesFamily = KeyedFamily<std::monostate, MovieListHolder>;
using RecentSeriesFamily = KeyedFamily<std::monostate, SeriesListHolder>;
using HistoryFamily = KeyedFamily<std::monostate, WatchHistory>;

RecentMoviesFamily &recentMoviesFamily();
RecentSeriesFamily &recentSeriesFamily();
HistoryFamily &streamHistoryFamily();
HistoryFamily &downloadHistoryFamily();
