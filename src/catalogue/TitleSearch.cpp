/*
 * Connects two debounced searches, one for movies and one for series, to a single title list
 * model. A new query goes to the search of the current kind, which drops its old results, waits,
 * then sends the request. Its resultsChanged signal leads through rewatch() to watchCurrent(),
 * which shows that search's holder, or no rows while there is none.
 */
#include "catalogue/TitleSearch.h"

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
    QObject::connect(&search, &TitleSearchSignals::resultsChanged, list, rewatch);
    QObject::connect(&search, &TitleSearchSignals::waitingChanged, list, &TitleListModel::stateChanged);
}

} // namespace

PageFetcher<Movie> movieSearchFetcher(ApiService &api, const QString &query)
{
    // The query is copied because the fetcher is called again for later pages; the service is held
    // by reference and must outlive the fetcher.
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

TitleSearchList::TitleSearchList(QObject *parent)
    : TitleListModel(parent)
    , m_movies([](const QString &query) { return movieSearchFetcher(api(), query); },
          QStringLiteral("Error searching movies"))
    , m_series([](const QString &query) { return seriesSearchFetcher(api(), query); },
          QStringLiteral("Error searching series"))
{
    follow(this, m_movies, [this] { rewatch(); });
    follow(this, m_series, [this] { rewatch(); });
}

void TitleSearchList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // A text typed before the kind was set is searched again as the new kind.
    m_movies.cancelRequests();
    m_series.cancelRequests();
    if (!m_query.isEmpty())
        search();
    // cancelRequests() emits resultsChanged just when there were results to drop, so the switch to
    // the new kind's list is made here in any case.
    rewatch();
    emit kindChanged();
}

void TitleSearchList::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    search();
    emit queryChanged();
}

void TitleSearchList::search()
{
    if (m_kind == TitleKind::Series)
        m_series.search(m_query);
    else
        m_movies.search(m_query);
}

bool TitleSearchList::loading() const
{
    // During the typing pause no holder exists and the base class would report false, so a
    // three-character query shows as loading through this flag for its 500 ms wait.
    const bool waiting = m_kind == TitleKind::Series ? m_series.waiting() : m_movies.waiting();
    return waiting || TitleListModel::loading();
}

void TitleSearchList::watchCurrent()
{
    if (m_kind == TitleKind::Series)
        show(titlesOf(m_series.results()));
    else
        show(titlesOf(m_movies.results()));
}
