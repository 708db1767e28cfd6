/*
 * Holds the four favorites families, each a function-local static built on the first call and
 * shared by later ones. The two flag families make a FavoriteFlag for a title id and hand it a
 * callback that reloads the list of the same kind.
 */
#include "library/FavoriteFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "library/SignedInPageFetcher.h"

namespace {

template <typename Family> void reloadWatched(Family &family)
{
    // The list families are keyed by std::monostate, so {} is their one key; when find() gives
    // nothing, there is nothing to reload.
    if (auto list = family.find({}))
        list->reload();
}

FavoriteFlag *makeFlag(FavoriteFlag::Kind kind, qint64 titleId, std::function<void()> toggled)
{
    AppContext &context = AppContext::instance();
    // Both pointers are dereferenced, so the context must hold the service and the token store
    // before a flag is made.
    return new FavoriteFlag(*context.apiService(), *context.tokenStore(), kind, titleId, std::move(toggled));
}

} // namespace

FavoriteFamily &favoriteFamily()
{
    static FavoriteFamily family([](qint64 movieId) {
        // The list family is looked up when the callback runs, so making a flag does not build it.
        return makeFlag(FavoriteFlag::Kind::Movie, movieId, [] { reloadWatched(favoriteMoviesFamily()); });
    });
    return family;
}

FavoriteFamily &favoriteSeriesFamily()
{
    static FavoriteFamily family([](qint64 seriesId) {
        return makeFlag(FavoriteFlag::Kind::Series, seriesId, [] { reloadWatched(favoriteSeriesListFamily()); });
    });
    return family;
}

FavoriteMoviesFamily &favoriteMoviesFamily()
{
    static FavoriteMoviesFamily family([](std::monostate) {
        return new MovieListHolder(
            signedInPageFetcher<Movie>(SignedInApi::application(), &SignedInApi::getFavoriteMovies),
            QStringLiteral("Error fetching favorite movies"));
    });
    return family;
}

FavoriteSeriesListFamily &favoriteSeriesListFamily()
{
    static FavoriteSeriesListFamily family([](std::monostate) {
        return new SeriesListHolder(
            signedInPageFetcher<Series>(SignedInApi::application(), &SignedInApi::getFavoriteSeries),
            QStringLiteral("Error fetching favorite series"));
    });
    return family;
}
