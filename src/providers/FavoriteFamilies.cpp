/*
 * Creates the favourite flags, one per title id, and the favourite lists, one per kind, and links
 * them: each flag gets a callback that reloads the list of its kind. The families are
 * function-local statics, so all callers share their entries.
 */
#include "providers/FavoriteFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "providers/SignedInPageFetcher.h"

namespace {

// The lists have a single key, written as {}. find() is used instead of watch() so that a toggle
// reloads an existing list but does not start one that nobody shows.
template <typename Family> void reloadWatched(Family &family)
{
    if (auto list = family.find({}))
        list->reload();
}

FavoriteNotifier *makeFlag(FavoriteNotifier::Kind kind, qint64 titleId, std::function<void()> toggled)
{
    AppContext &context = AppContext::instance();
    return new FavoriteNotifier(*context.apiService(), *context.tokenStore(), kind, titleId, std::move(toggled));
}

} // namespace

FavoriteFamily &favoriteProvider()
{
    static FavoriteFamily family([](qint64 movieId) {
        // The list's provider is called only when the callback runs, so creating a flag does not
        // build the list family.
        return makeFlag(FavoriteNotifier::Kind::Movie, movieId, [] { reloadWatched(favoriteMoviesProvider()); });
    });
    return family;
}

FavoriteFamily &favoriteSeriesProvider()
{
    static FavoriteFamily family([](qint64 seriesId) {
        return makeFlag(FavoriteNotifier::Kind::Series, seriesId, [] { reloadWatched(favoriteSeriesListProvider()); });
    });
    return family;
}

FavoriteMoviesFamily &favoriteMoviesProvider()
{
    static FavoriteMoviesFamily family([](std::monostate) {
        return new MoviesNotifier(
            signedInPageFetcher<Movie>(SignedInApi::application(), &SignedInApi::getFavoriteMovies),
            QStringLiteral("Error fetching favorite movies"));
    });
    return family;
}

FavoriteSeriesListFamily &favoriteSeriesListProvider()
{
    static FavoriteSeriesListFamily family([](std::monostate) {
        return new SeriesNotifier(
            signedInPageFetcher<Series>(SignedInApi::application(), &SignedInApi::getFavoriteSeries),
            QStringLiteral("Error fetching favorite series"));
    });
    return family;
}
