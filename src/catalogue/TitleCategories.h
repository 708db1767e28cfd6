#pragma once

#include "data/models/TitleRecords.h"
#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

class ApiService;

// The catalogue's named lists. QML reads them as MovieCategory.Action, SeriesCategory.Variety.
// Every member is served by one ApiService operation (movieCategoryFetcher /
// seriesCategoryFetcher below); the order of the members is the catalogue's own.
namespace MovieCategory {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    All,
    FourK,
    Hq,
    Recommend,
    Y2025,
    Y2024,
    Action,
    Comedy,
    Horror,
    Fantasy,
    Crime,
    English,
    Korea,
    China,
    India,
    Thai,
    Japan,
    Indo,
    Malay,
    Philippines,
    Animation,
    Noaac,
    PopularToday,
    PopularWeekly,
    PopularMonthly,
    Oscar,
};
Q_ENUM_NS(Value)
// "MovieCategory.action": how a category appears in console lines.
QString qualifiedName(Value category);
// True for the categories answered with one plain list instead of pages.
bool isPlainList(Value category);
} // namespace MovieCategory

namespace SeriesCategory {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    All,
    NewEpisodes,
    Ongoing,
    NewSeason,
    Korea,
    English,
    Chinese,
    India,
    Thai,
    Drama,
    Comedy,
    Action,
    Crime,
    Horror,
    Fantasy,
    Anime,
    Variety,
    PopularToday,
    PopularWeekly,
    PopularMonthly,
};
Q_ENUM_NS(Value)
QString qualifiedName(Value category);
bool isPlainList(Value category);
} // namespace SeriesCategory

// Asks for page `page` of one list and hands the answer over as one page. `done` runs only
// while `context` lives; the handle owns the request.
template <typename Item>
using PageFetcher = std::function<RequestHandle(int page, QObject *context, ApiCallback<PageEnvelope<Item>> done)>;

// The operation behind each category. A plain-list answer (the popular periods, Oscar
// movies) arrives as a single page: current_page 1, last_page 1, total = its length.
PageFetcher<Movie> movieCategoryFetcher(ApiService &api, MovieCategory::Value category);
PageFetcher<Series> seriesCategoryFetcher(ApiService &api, SeriesCategory::Value category);

// Wraps a plain list into the one page it stands for.
template <typename Item> PageEnvelope<Item> singlePage(QList<Item> items)
{
    PageEnvelope<Item> page;
    page.currentPage = 1;
    page.lastPage = 1;
    page.total = items.size();
    page.data = std::move(items);
    return page;
}
