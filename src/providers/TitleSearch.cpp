/*
 * Connects two searchable title lists, one for movies and one for series, to the service. A new
 * query goes to the list's m_search, which asks for pages through a fetcher built for that query.
 * When the results change, the list watches again; when only the waiting flag changes, it just
 * announces its state.
 */
#include "providers/TitleSearch.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"

namespace {

ApiService &api()
{
    return *AppContext::instance().apiService();
}

// Follows the search: its results list (`rewatch`) and its waiting flag.
void follow(TitleListModel *list, TitleSearchSignals &search, const std::function<void()> &rewatch)
{
    // The list is the context object, so Qt drops both connections when it is destroyed.
    QObject::connect(&search, &TitleSearchSignals::resultsChanged, list, rewatch);
    QObject::connect(&search, &TitleSearchSignals::waitingChanged, list, &TitleListModel::stateChanged);
}

} // namespace

PageFetcher<Movie> movieSearchFetcher(ApiService &api, const QString &query)
{
    // The query is captured by value, so the fetcher can outlive the caller's string; the service
    // is captured by reference and must outlive the fetcher.
    return [&api, query](int page, QObject *context, ApiCallback<MovieResponse> done) {
        return api.searchMovies(query, page, context, std::move(done));
    };
}

PageFetcher<Series> seriesSearchFetcher(ApiService &api, const QString &query)
{
    return [&api, query](int page, QObject *context, ApiCallback<SeriesResponse> done) {
        return api.searchSeries(query, page, context, std::move(done));
    };
}

MovieSearchList::MovieSearchList(QObject *parent)
    : MovieRows(parent)
    , m_search([](const QString &query) { return movieSearchFetcher(api(), query); },
          QStringLiteral("Error searching movies"))
{
    follow(this, m_search, [this] { rewatch(); });
}

void MovieSearchList::setQuery(const QString &query)
{
    if (query == m_search.query())
        return;
    m_search.search(query);
    emit queryChanged();
}

SeriesSearchList::SeriesSearchList(QObject *parent)
    : SeriesRows(parent)
    , m_search([](const QString &query) { return seriesSearchFetcher(api(), query); },
          QStringLiteral("Error searching series"))
{
    follow(this, m_search, [this] { rewatch(); });
}

void SeriesSearchList::setQuery(const QString &query)
{
    if (query == m_search.query())
        return;
    m_search.search(query);
    emit queryChanged();
}
