/*
 * Builds the holders behind the library's lists: title lists fed by signed-in page fetchers, each
 * with its console error text, and WatchHistory objects for the two histories. The families are
 * function-local statics, created at the first call and then the same for all callers, which is
 * what makes the lists shared.
 */
#include "library/LibraryFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "library/SignedInPageFetcher.h"

namespace {

WatchHistory *makeHistory(WatchHistory::Kind kind)
{
    // Both services are dereferenced here, so AppContext must have them before a history is first
    // built.
    AppContext &context = AppContext::instance();
    return new WatchHistory(*context.apiService(), *context.tokenStore(), kind);
}

} // namespace

RecentMoviesFamily &recentMoviesFamily()
{
    static RecentMoviesFamily family([](std::monostate) {
        return new MovieListHolder(
            signedInPageFetcher<Movie>(SignedInApi::application(), &SignedInApi::getRecentMovies),
            QStringLiteral("Error fetching recent movies"));
    });
    return family;
}

RecentSeriesFamily &recentSeriesFamily()
{
    static RecentSeriesFamily family([](std::monostate) {
        return new SeriesListHolder(
            signedInPageFetcher<Series>(SignedInApi::application(), &SignedInApi::getRecentSeries),
            QStringLiteral("Error fetching recent series"));
    });
    return family;
}

HistoryFamily &streamHistoryFamily()
{
    static HistoryFamily family([](std::monostate) { return makeHistory(WatchHistory::Kind::Streams); });
    return family;
}

HistoryFamily &downloadHistoryFamily()
{
    static HistoryFamily family([](std::monostate) { return makeHistory(WatchHistory::Kind::Downloads); });
    return family;
}
