/*
 * Builds each catalogue family on the first call as a function-local static, so later calls return
 * the same one. The factories look up the service through AppContext when they run, not when the
 * family is built.
 */
#include "providers/TitleFamilies.h"

#include "base/AppContext.h"

MoviesFamily &moviesProvider()
{
    static MoviesFamily family([](MovieCategory::Value category) {
        return new MoviesNotifier(movieCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("Error fetching movies for category ") + MovieCategory::qualifiedName(category));
    });
    return family;
}

SeriesFamily &seriesProvider()
{
    static SeriesFamily family([](SeriesCategory::Value category) {
        return new SeriesNotifier(seriesCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("Error fetching series for category ") + SeriesCategory::qualifiedName(category));
    });
    return family;
}
