/*
 * Turns a catalogue category into a function that fetches its list, and into its name for console
 * lines. A switch picks the ApiService operation for the category and an adapter gives it the
 * common PageFetcher shape: paged operations pass through as they are, while operations that
 * answer with a bare list get their callback wrapped so that the caller still receives a page
 * envelope. The same paging code can therefore drive both kinds. Name tables and isPlainList()
 * depend on the order of the enumerations. Every fetcher holds the ApiService by reference, so the
 * service must outlive it.
 */
#include "catalogue/TitleCategories.h"

#include "data/remote/ApiService.h"

#include <array>

namespace {

// The members as the console names them, in enumeration order.
constexpr std::array kMovieNames = {
    "all",
    "fourK",
    "hq",
    "recommend",
    "y2025",
    "y2024",
    "action",
    "comedy",
    "horror",
    "fantasy",
    "crime",
    "english",
    "korea",
    "china",
    "india",
    "thai",
    "japan",
    "indo",
    "malay",
    "philippines",
    "animation",
    "noaac",
    "popularToday",
    "popularWeekly",
    "popularMonthly",
    "oscar",
};
// Oscar is the last member with value 25, so 26 names are required. A member inserted before it
// without a name stops the build; names in the wrong order, or a member added after Oscar, do not.
static_assert(kMovieNames.size() == MovieCategory::Oscar + 1);

constexpr std::array kSeriesNames = {
    "all",
    "newEpisodes",
    "ongoing",
    "newSeason",
    "korea",
    "english",
    "chinese",
    "india",
    "thai",
    "drama",
    "comedy",
    "action",
    "crime",
    "horror",
    "fantasy",
    "anime",
    "variety",
    "popularToday",
    "popularWeekly",
    "popularMonthly",
};
// PopularMonthly is the last member with value 19, so 20 names are required; order is not checked
// here either.
static_assert(kSeriesNames.size() == SeriesCategory::PopularMonthly + 1);

template <typename Item>
using PageOperation = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<PageEnvelope<Item>>);
template <typename Item> using ListOperation = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<QList<Item>>);

// The service is captured by reference and the member pointer by value, so the fetcher may outlive
// this call but not the service.
template <typename Item> PageFetcher<Item> paged(ApiService &api, PageOperation<Item> operation)
{
    return [&api, operation](int page, QObject *context, ApiCallback<PageEnvelope<Item>> done) {
        return (api.*operation)(page, context, std::move(done));
    };
}

// Adapts a callback that expects a page to an operation that answers with a list. A list of 20
// titles arrives as page 1 of 1 with total 20, so TitleListHolder finds 1 < 1 false and asks for
// no further page. An error is handed on unchanged.
template <typename Item> ApiCallback<QList<Item>> asSinglePage(ApiCallback<PageEnvelope<Item>> done)
{
    return [done = std::move(done)](ApiResult<QList<Item>> result) {
        if (result)
            done(singlePage(std::move(result).value()));
        else
            done(result.error());
    };
}

template <typename Item> PageFetcher<Item> plainList(ApiService &api, ListOperation<Item> operation)
{
    return [&api, operation](int page, QObject *context, ApiCallback<PageEnvelope<Item>> done) {
        // The page number is still sent, but whatever comes back is presented as page 1 of 1.
        return (api.*operation)(page, context, asSinglePage<Item>(std::move(done)));
    };
}

} // namespace

QString MovieCategory::qualifiedName(Value category)
{
    // Action has value 6, which picks "action" and gives "MovieCategory.action". at() throws for a
    // value outside the table instead of reading past it.
    return QStringLiteral("MovieCategory.") + QLatin1String(kMovieNames.at(category));
}

bool MovieCategory::isPlainList(Value category)
{
    // Holds because PopularToday (22) to Oscar (25) close the enumeration. A new paged category
    // must go before PopularToday, and the answer must agree with the adapter chosen in
    // movieCategoryFetcher().
    return category >= PopularToday;
}

QString SeriesCategory::qualifiedName(Value category)
{
    return QStringLiteral("SeriesCategory.") + QLatin1String(kSeriesNames.at(category));
}

bool SeriesCategory::isPlainList(Value category)
{
    // Same rule as for movies: PopularToday (17) to PopularMonthly (19) must stay at the end.
    return category >= PopularToday;
}

PageFetcher<Movie> movieCategoryFetcher(ApiService &api, MovieCategory::Value category)
{
    using namespace MovieCategory;
    // There is no default case, so a compiler that checks enum switches can point out a category
    // left without an operation.
    switch (category) {
    case All:
        return paged<Movie>(api, &ApiService::getMovies);
    case FourK:
        return paged<Movie>(api, &ApiService::get4kMovies);
    case Hq:
        return paged<Movie>(api, &ApiService::getHQMovies);
    case Recommend:
        return paged<Movie>(api, &ApiService::getRecommendMovies);
    case Y2025:
        return paged<Movie>(api, &ApiService::get2025Movies);
    case Y2024:
        return paged<Movie>(api, &ApiService::get2024Movies);
    case Action:
        return paged<Movie>(api, &ApiService::getActionMovies);
    case Comedy:
        return paged<Movie>(api, &ApiService::getComedyMovies);
    case Horror:
        return paged<Movie>(api, &ApiService::getHorrorMovies);
    case Fantasy:
        return paged<Movie>(api, &ApiService::getFantasyMovies);
    case Crime:
        return paged<Movie>(api, &ApiService::getCrimeMovies);
    case English:
        return paged<Movie>(api, &ApiService::getEnglishMovies);
    case Korea:
        return paged<Movie>(api, &ApiService::getKoreaMovies);
    case China:
        return paged<Movie>(api, &ApiService::getChinaMovies);
    case India:
        return paged<Movie>(api, &ApiService::getIndiaMovies);
    case Thai:
        return paged<Movie>(api, &ApiService::getThaiMovies);
    case Japan:
        return paged<Movie>(api, &ApiService::getJapanMovies);
    case Indo:
        return paged<Movie>(api, &ApiService::getIndoMovies);
    case Malay:
        return paged<Movie>(api, &ApiService::getMalayMovies);
    case Philippines:
        return paged<Movie>(api, &ApiService::getPhippinesMovies);
    case Animation:
        return paged<Movie>(api, &ApiService::getAnimationMovies);
    case Noaac:
        return paged<Movie>(api, &ApiService::getCustomAudioMovie);
    case PopularToday:
        return plainList<Movie>(api, &ApiService::getTodayPopularMovies);
    case PopularWeekly:
        return plainList<Movie>(api, &ApiService::getWeeklyPopularMovies);
    case PopularMonthly:
        return plainList<Movie>(api, &ApiService::getMonthlyPopularMovies);
    // Its operation takes no page parameter and so does not fit ListOperation; this lambda does
    // the work of plainList() and drops the page number.
    case Oscar:
        // The only list asked for without a page number.
        return [&api](int, QObject *context, ApiCallback<MovieResponse> done) {
            return api.getOscarMovies(context, asSinglePage<Movie>(std::move(done)));
        };
    }
    // Reached only by a value that is not a member, which is undefined behaviour in a release
    // build, so callers must pass real members.
    Q_UNREACHABLE();
}

PageFetcher<Series> seriesCategoryFetcher(ApiService &api, SeriesCategory::Value category)
{
    using namespace SeriesCategory;
    // Members share names with the movie enumeration but not values: Korea is 4 here and 12 there.
    // The using directive stays inside the function to keep the two apart.
    switch (category) {
    case All:
        return paged<Series>(api, &ApiService::getSeries);
    case NewEpisodes:
        return paged<Series>(api, &ApiService::getNewEpisodes);
    case Ongoing:
        return paged<Series>(api, &ApiService::getOngoingSeries);
    case NewSeason:
        return paged<Series>(api, &ApiService::getNewSeasonSeries);
    case Korea:
        return paged<Series>(api, &ApiService::getKoreaSeries);
    case English:
        return paged<Series>(api, &ApiService::getEnglishSeries);
    case Chinese:
        return paged<Series>(api, &ApiService::getChineseSeries);
    case India:
        return paged<Series>(api, &ApiService::getIndiaSeries);
    case Thai:
        return paged<Series>(api, &ApiService::getThaiSeries);
    case Drama:
        return paged<Series>(api, &ApiService::getDramaSeries);
    case Comedy:
        return paged<Series>(api, &ApiService::getComedySeries);
    case Action:
        return paged<Series>(api, &ApiService::getActionSeries);
    case Crime:
        return paged<Series>(api, &ApiService::getCrimeSeries);
    case Horror:
        return paged<Series>(api, &ApiService::getHorrorSeries);
    case Fantasy:
        return paged<Series>(api, &ApiService::getFantasySeries);
    case Anime:
        return paged<Series>(api, &ApiService::getAnimeSeries);
    case Variety:
        return paged<Series>(api, &ApiService::getVarietyShows);
    case PopularToday:
        return plainList<Series>(api, &ApiService::getTodayPopularSeries);
    case PopularWeekly:
        return plainList<Series>(api, &ApiService::getWeeklyPopularSeries);
    case PopularMonthly:
        return plainList<Series>(api, &ApiService::getMonthlyPopularSeries);
    }
    Q_UNREACHABLE();
}
