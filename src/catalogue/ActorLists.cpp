/*
 * Feeds actor rows to views from two sources that share one base model. The popular list loads its
 * first page on construction and appends a page for each fetchMore(). The search list empties
 * itself when the query changes, waits for typing to pause, then sends one request and replaces
 * its rows with the answer. Both report loading through stateChanged, while the base announces row
 * changes and the count.
 */
#include "catalogue/ActorLists.h"

#include "base/AppContext.h"
#include "base/Logging.h"

namespace {

TMDbApiService &appMovieDatabase()
{
    return *AppContext::instance().tmdbApiService();
}

} // namespace

QString movieDatabaseFailureText(const ApiError &error)
{
    return error.toString();
}

// The client is kept by reference, so it must outlive the model; data() uses it to build photo
// addresses.
ActorRows::ActorRows(TMDbApiService &movieDatabase, QObject *parent)
    : QAbstractListModel(parent)
    , m_movieDatabase(movieDatabase)
{ }

int ActorRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_actors.size());
}

QVariant ActorRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= m_actors.size())
        return {};
    const Actor &actor = m_actors.at(index.row());
    switch (role) {
    case ActorIdRole:
        return actor.id;
    case Qt::DisplayRole:
    case NameRole:
        return actor.name;
    case PhotoRole:
        return m_movieDatabase.fullProfileUrl(actor).value_or(QString());
    case CharacterRole:
        return actor.character.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> ActorRows::roleNames() const
{
    return { { ActorIdRole, "actorId" }, { NameRole, "name" }, { PhotoRole, "photo" }, { CharacterRole, "character" } };
}

void ActorRows::append(const QList<Actor> &actors)
{
    // An empty page must stop here, as the last row below would come before the first. Adding 20
    // actors to 20 announces rows 20 to 39.
    if (actors.isEmpty())
        return;
    beginInsertRows({}, int(m_actors.size()), int(m_actors.size() + actors.size()) - 1);
    m_actors.append(actors);
    endInsertRows();
    emit countChanged();
}

void ActorRows::replace(const QList<Actor> &actors)
{
    if (actors.isEmpty() && m_actors.isEmpty())
        return;
    beginResetModel();
    m_actors = actors;
    endResetModel();
    emit countChanged();
}

PopularActorList::PopularActorList(QObject *parent)
    : PopularActorList(appMovieDatabase(), parent)
{ }

PopularActorList::PopularActorList(TMDbApiService &movieDatabase, QObject *parent)
    : ActorRows(movieDatabase, parent)
{
    fetchMore();
}

void PopularActorList::fetchMore()
{
    // One page is requested at a time, so a view that asks repeatedly while scrolling cannot load
    // the same page twice.
    if (m_loading || !m_hasMore)
        return;
    m_loading = true;
    emit stateChanged();
    m_fetch = movieDatabase().getPopularActors(m_currentPage, this, [this](ApiResult<TMDbPersonSearchResponse> result) {
        m_loading = false;
        if (result) {
            append(result->results);
            // The page moves on only after a success. A failure leaves it and m_hasMore untouched,
            // so the next fetchMore() asks for the same page again.
            ++m_currentPage;
            // Page 2 of 3 leaves more to load; page 3 of 3 ends the list, and later calls return
            // at once.
            m_hasMore = result->page < result->totalPages;
        } else {
            qCWarning(lcUi).noquote() << "Error fetching popular actors: " + movieDatabaseFailureText(result.error());
        }
        emit stateChanged();
    });
}

ActorSearchResults::ActorSearchResults(QObject *parent)
    : ActorSearchResults(appMovieDatabase(), parent)
{ }

ActorSearchResults::ActorSearchResults(TMDbApiService &movieDatabase, QObject *parent)
    : ActorRows(movieDatabase, parent)
{
    // Each start() restarts the single shot, so only the last text of a quick burst is sent.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &ActorSearchResults::send);
}

void ActorSearchResults::search(const QString &query)
{
    if (query == m_query)
        return;
    // The waiting timer and the running request both belong to the old text. Either one left alive
    // could fill the list again after it is emptied below.
    m_debounce.stop();
    m_fetch.cancel();
    m_query = query;
    emit queryChanged();
    replace({});
    // An empty query ends here with no rows, no loading state and no request.
    if (query.isEmpty())
        return setState(false, {});
    setState(true, {});
    m_debounce.start();
}

void ActorSearchResults::send()
{
    // The handle's newest request replaces the older one, so only this text's answer arrives.
    m_fetch = movieDatabase().searchPerson(m_query, this, [this](ApiResult<TMDbPersonSearchResponse> result) {
        if (!result)
            return setState(false,
                QStringLiteral("Failed to fetch actors: ") + movieDatabaseFailureText(result.error()),
                friendlyApiError(result.error()));
        // Rows go in before loading ends, so a view never sees a finished search with its results
        // still absent.
        replace(result->results);
        setState(false, {});
    });
}

void ActorSearchResults::setState(bool loading, const QString &error, const QString &errorMessage)
{
    // Skips the signal when nothing changed, as when an idle search is cleared.
    if (loading == m_loading && error == m_error)
        return;
    m_loading = loading;
    m_error = error;
    m_errorMessage = errorMessage;
    emit stateChanged();
}
