/*
 * Creates the two application-wide families on first use, each with a factory that builds a holder
 * for one category.
 */
#include "catalogue/TitleFamilies.h"

#include "base/AppContext.h"

MoviesFamily &moviesFamily()
{
    // Runs when a holder is needed, not when the family is built; the new holder requests page 1
    // from its constructor.
    static MoviesFamily family([](MovieCategory::Value category) {
        return new MovieListHolder(movieCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("Error fetching movies for category ") + MovieCategory::qualifiedName(category));
    });
    return family;
}

SeriesFamily &seriesFamily()
{
    static SeriesFamily family([](SeriesCategory::Value category) {
        return new SeriesListHolder(seriesCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("Error fetching series for category ") + SeriesCategory::qualifiedName(category));
    });
    return family;
}
