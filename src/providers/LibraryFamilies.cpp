/*
 * Supplies the recently watched lists and the histories, each from a function-local static family
 * built on first use. The title lists are page notifiers fed by signedInPageFetcher(), and the
 * histories share makeHistory() and differ only in their kind. std::monostate has a single value,
 * so a family here has one possible entry.
 */
#include "providers/LibraryFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "providers/SignedInPageFetcher.h"

namespace {

// The notifier asks for its first page in its constructor, so making the holder already starts the
// load.
HistoryNotifier *makeHistory(HistoryNotifier::Kind kind)
{
    AppContext &context = AppContext::instance();
    return new HistoryNotifier(*context.apiService(), *context.tokenStore(), kind);
}

} // namespace

RecentMoviesFamily &recentMoviesProvider()
{
    static RecentMoviesFamily family([](std::monostate) {
        return new MoviesNotifier(signedInPageFetcher<Movie>(SignedInApi::application(), &SignedInApi::getRecentMovies),
            QStringLiteral("Error fetching recent movies"));
    });
    return family;
}

RecentSeriesFamily &recentSeriesProvider()
{
    static RecentSeriesFamily family([](std::monostate) {
        return new SeriesNotifier(
            signedInPageFetcher<Series>(SignedInApi::application(), &SignedInApi::getRecentSeries),
            QStringLiteral("Error fetching recent series"));
    });
    return family;
}

HistoryFamily &streamHistoryProvider()
{
    static HistoryFamily family([](std::monostate) { return makeHistory(HistoryNotifier::Kind::Streams); });
    return family;
}

HistoryFamily &downloadHistoryProvider()
{
    static HistoryFamily family([](std::monostate) { return makeHistory(HistoryNotifier::Kind::Downloads); });
    return family;
}
