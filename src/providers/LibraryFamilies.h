#pragma once

#include "providers/HistoryNotifier.h"
#include "providers/KeyedFamily.h"
#include "providers/TitleListHolder.h"

#include <variant>

// The signed-in user's library, each list shared by every view that shows it and retired with
// its last watcher (so the next opening loads afresh):
//  - recentMoviesProvider() / recentSeriesProvider(): the recently watched titles, paged like
//    the favourite lists ("Error fetching recent movies: ..." / "... series: ...");
//  - streamHistoryProvider() / downloadHistoryProvider(): the watch and download history.
// The holders ask ApiService and TokenStore of AppContext.
using RecentMoviesFamily = KeyedFamily<std::monostate, MoviesNotifier>;
using RecentSeriesFamily = KeyedFamily<std::monostate, SeriesNotifier>;
using HistoryFamily = KeyedFamily<std::monostate, HistoryNotifier>;

RecentMoviesFamily &recentMoviesProvider();
RecentSeriesFamily &recentSeriesProvider();
HistoryFamily &streamHistoryProvider();
HistoryFamily &downloadHistoryProvider();
