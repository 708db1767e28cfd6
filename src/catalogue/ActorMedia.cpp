/*
 * Turns an actor's name into two paged title lists for QML. Setting the name, or completing the
 * component, makes ActorMedia watch the shared holder for that name; the holder's single request
 * fills both lists, and each changed() it emits runs sync(), which hands the lists to the row
 * models again. Later pages bypass that request and go through one page fetcher per list.
 */
#include "catalogue/ActorMedia.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"

namespace {

// A list holder may be let go while one of its own signals runs: cancel now, delete later.
template <typename Holder> void retire(Holder *holder)
{
    holder->cancelRequests();
    holder->deleteLater();
}

// Later pages of one of the actor's lists; the other list's page in the same answer is not used.
template <typename Item>
PageFetcher<Item> actorPageFetcher(
    ApiService &api, const QString &name, PageEnvelope<Item> ActorMediaResponse::*part, bool movies)
{
    // The request takes a page number for both lists, so the unused list is asked for page 1: page
    // 3 of the movies is sent as (3, 1), page 3 of the series as (1, 3).
    return [&api, name, part, movies](int page, QObject *context, ApiCallback<PageEnvelope<Item>> done) {
        return api.getMediaByActor(name, movies ? page : 1, movies ? 1 : page, context,
            [part, done = std::move(done)](ApiResult<ActorMediaResponse> result) {
                if (!result)
                    return done(result.error());
                done(std::move(result).value().*part);
            });
    };
}

} // namespace

ActorMediaHolder::ActorMediaHolder(ApiService &api, QString name, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_name(std::move(name))
{
    fetchInitialMedia();
}

void ActorMediaHolder::fetchInitialMedia()
{
    // Both lists are set together, so testing one is enough. A failure leaves them null, which is
    // what lets retry() ask again.
    if (m_loading || m_movies)
        return;
    m_loading = true;
    m_error.reset();
    emit changed();
    m_fetch = m_api.getMediaByActor(m_name, 1, 1, this, [this](ApiResult<ActorMediaResponse> result) {
        m_loading = false;
        if (!result) {
            m_error = result.error();
            return emit changed();
        }
        ActorMediaResponse answer = std::move(result).value();
        const QString movieLine = QStringLiteral("Error fetching movies of actor ") + m_name;
        const QString seriesLine = QStringLiteral("Error fetching series of actor ") + m_name;
        m_movies.reset(new MovieListHolder(actorPageFetcher<Movie>(m_api, m_name, &ActorMediaResponse::movies, true),
                           movieLine, std::move(answer.movies)),
            &retire<MovieListHolder>);
        m_series.reset(new SeriesListHolder(actorPageFetcher<Series>(m_api, m_name, &ActorMediaResponse::series, false),
                           seriesLine, std::move(answer.series)),
            &retire<SeriesListHolder>);
        emit changed();
    });
}

void ActorMediaHolder::cancelRequests()
{
    m_fetch.cancel();
    if (m_movies)
        m_movies->cancelRequests();
    if (m_series)
        m_series->cancelRequests();
}

ActorMediaFamily &actorMediaFamily()
{
    static ActorMediaFamily family(
        [](const QString &name) { return new ActorMediaHolder(*AppContext::instance().apiService(), name); });
    return family;
}

ActorMedia::ActorMedia(QObject *parent)
    : QObject(parent)
    , m_movies(this)
    , m_series(this)
{ }

ActorMedia::~ActorMedia()
{
    // A shared holder can outlive this object. QObject's own destructor disconnects only after the
    // members are gone, so a changed() in between would reach sync() with its rows destroyed.
    disconnect(m_connection);
}

void ActorMedia::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    rewatch();
}

QString ActorMedia::error() const
{
    return m_holder && m_holder->error() ? m_holder->error()->toString() : QString();
}

QString ActorMedia::errorMessage() const
{
    return m_holder && m_holder->error() ? friendlyApiError(*m_holder->error()) : QString();
}

void ActorMedia::retry()
{
    if (m_holder)
        m_holder->fetchInitialMedia();
}

void ActorMedia::componentComplete()
{
    m_complete = true;
    rewatch();
}

void ActorMedia::rewatch()
{
    // classBegin() clears the flag, so a name bound in QML waits for componentComplete(). An
    // object created in C++ starts with the flag true and watches at once.
    if (!m_complete)
        return;
    // The old holder may stay alive for another screen; its changes must no longer reach sync().
    disconnect(m_connection);
    m_holder = m_name.isEmpty() ? nullptr : actorMediaFamily().watch(m_name);
    if (m_holder)
        m_connection = connect(m_holder.get(), &ActorMediaHolder::changed, this, &ActorMedia::sync);
    // Also runs without a holder, so that an emptied name takes the previous actor's titles away.
    sync();
}

void ActorMedia::sync()
{
    m_movies.showList(titlesOf(m_holder ? m_holder->movies() : nullptr));
    m_series.showList(titlesOf(m_holder ? m_holder->series() : nullptr));
    emit changed();
}
