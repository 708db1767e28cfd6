#include "providers/TitleFamilies.h"

#include "base/AppContext.h"

MoviesFamily &moviesProvider()
{
    static MoviesFamily family([](MovieCategory::Value category) {
        return new MoviesNotifier(movieCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("movies"), MovieCategory::qualifiedName(category));
    });
    return family;
}

SeriesFamily &seriesProvider()
{
    static SeriesFamily family([](SeriesCategory::Value category) {
        return new SeriesNotifier(seriesCategoryFetcher(*AppContext::instance().apiService(), category),
            QStringLiteral("series"), SeriesCategory::qualifiedName(category));
    });
    return family;
}
