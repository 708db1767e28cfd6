/*
 * Supplies the loaders behind the title screens' shared entries. Each family is a function-local
 * static whose factory makes a holder for a key; the holder's loader either settles it at once or
 * starts a request, passes the handle to track() and ends in succeed() or fail(). Details and
 * related titles take one request to the service. A cast takes at least two to the movie database:
 * a search by title, then the credits of the first match.
 */
#include "catalogue/DetailFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/TMDbApiService.h"
#include "data/views/TitleView.h"
#include "platform/SignedInApi.h"

#include <QVariantList>

namespace {

template <typename Record> QList<TitleView> toViews(const QList<Record> &records)
{
    QList<TitleView> views;
    views.reserve(records.size());
    for (const Record &record : records)
        views.append(TitleView::of(record));
    return views;
}

QList<EpisodeView> toEpisodeViews(const QList<Episode> &episodes)
{
    QList<EpisodeView> views;
    views.reserve(episodes.size());
    for (const Episode &episode : episodes)
        views.append(EpisodeView::of(episode));
    return views;
}

// Succeeds with `convert(value)` or fails with the answer's error.
template <typename T, typename Holder, typename Convert> ApiCallback<T> settle(Holder &holder, Convert convert)
{
    // The callback holds the holder by reference, so it must not outlive it. The loaders therefore
    // name the holder as the request's context as well.
    return [&holder, convert](ApiResult<T> result) {
        if (!result)
            return holder.fail(result.error());
        holder.succeed(convert(*result));
    };
}

ApiService &api()
{
    return *AppContext::instance().apiService();
}

TMDbApiService &movieDatabase()
{
    return *AppContext::instance().tmdbApiService();
}

QList<CastMember> castOf(const TMDbCreditsResponse &credits)
{
    QList<CastMember> cast;
    cast.reserve(credits.cast.size());
    // An absent character or picture becomes an empty string, so a cast member carries no optional
    // values.
    for (const Actor &actor : credits.cast)
        cast.append({ actor.name, actor.character.value_or(QString()),
            movieDatabase().fullProfileUrl(actor).value_or(QString()) });
    return cast;
}

std::optional<int> wholeYear(const QString &year)
{
    // The whole text must be a number once trimmed: " 1999 " gives 1999, while "1999-2003" and ""
    // give no year.
    bool ok = false;
    const int value = year.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void loadCredits(CastHolder &holder, qint64 id, bool movie)
{
    // Runs inside the answer to a search, so the holder now tracks a second request. The movie
    // database numbers movies and series separately; a wrong `movie` flag would load the cast of
    // an unrelated title.
    auto done = settle<TMDbCreditsResponse>(holder, castOf);
    holder.track(movie ? movieDatabase().getMovieCredits(id, &holder, std::move(done))
                       : movieDatabase().getTvSeriesCredits(id, &holder, std::move(done)));
}

// Series: with the year first, then by title alone when that finds nothing.
void searchSeriesCast(CastHolder &holder, const QString &title, std::optional<int> year)
{
    // The retry passes no year, so the recursion ends after one extra search: ("Dark", 2017)
    // without a match becomes ("Dark", none), and a second miss gives an empty cast. A failed
    // request is reported at once and does not start the retry.
    holder.track(movieDatabase().searchTvSeries(
        title, year, &holder, [&holder, title, year](ApiResult<TMDbTvSearchResponse> result) {
            if (!result)
                return holder.fail(result.error());
            if (!result->results.isEmpty())
                return loadCredits(holder, result->results.first().id, false);
            if (year)
                return searchSeriesCast(holder, title, std::nullopt);
            holder.succeed({});
        }));
}

// A title's detail view by id; ids of 0 or less fail at once with `invalid`.
template <typename Record>
KeyedFamily<qint64, DetailHolder>::Factory detailLoader(
    const QString &invalid, RequestHandle (ApiService::*fetch)(qint64, QObject *, ApiCallback<Record>))
{
    // The member pointer lets movies and series share this loader. The id is tested when the
    // holder loads, not in the factory, so a bad id still gets a holder and its screen sees an
    // ordinary failure.
    return [invalid, fetch](qint64 id) {
        return new DetailHolder([invalid, fetch, id](DetailHolder &holder) {
            if (id <= 0)
                return holder.fail(ApiError::caller(invalid));
            holder.track((api().*fetch)(
                id, &holder, settle<Record>(holder, [](const Record &r) { return TitleDetailView::of(r); })));
        });
    };
}

} // namespace

QString firstGenre(const QString &genres)
{
    // "Drama, Crime" gives "Drama"; a text without a comma is returned whole, trimmed. An empty
    // text stays empty, which relatedMoviesFamily() accepts as a key.
    return genres.section(QLatin1Char(','), 0, 0).trimmed();
}

KeyedFamily<qint64, DetailHolder> &movieDetailFamily()
{
    static KeyedFamily<qint64, DetailHolder> family(
        detailLoader<Movie>(DetailTexts::kInvalidMovieId, &ApiService::getMovieDetail));
    return family;
}

KeyedFamily<qint64, DetailHolder> &seriesDetailFamily()
{
    static KeyedFamily<qint64, DetailHolder> family(
        detailLoader<Series>(DetailTexts::kInvalidSeriesId, &ApiService::getSeriesDetail));
    return family;
}

KeyedFamily<QString, TitlesHolder> &relatedMoviesFamily()
{
    static KeyedFamily<QString, TitlesHolder> family([](const QString &genre) {
        return new TitlesHolder([genre](TitlesHolder &holder) {
            // Without a genre there is nothing to ask for: the entry settles as an empty list and
            // no request is sent.
            if (genre.isEmpty())
                return holder.succeed({});
            holder.track(api().getRelatedMovies(genre, &holder, settle<QList<Movie>>(holder, toViews<Movie>)));
        });
    });
    return family;
}

KeyedFamily<qint64, TitlesHolder> &relatedSeriesFamily()
{
    static KeyedFamily<qint64, TitlesHolder> family([](qint64 id) {
        return new TitlesHolder([id](TitlesHolder &holder) {
            holder.track(api().getRelatedSeries(id, &holder, settle<QList<Series>>(holder, toViews<Series>)));
        });
    });
    return family;
}

KeyedFamily<CastKey, CastHolder> &movieCastFamily()
{
    static KeyedFamily<CastKey, CastHolder> family([](const CastKey &key) {
        return new CastHolder([key](CastHolder &holder) {
            // The movie search is given a year, so an unreadable one fails before any request. The
            // series cast treats the same text as no year and searches by title alone.
            const std::optional<int> year = wholeYear(key.year);
            if (!year)
                return holder.fail(ApiError::caller(DetailTexts::kInvalidYear));
            holder.track(movieDatabase().searchMovie(
                key.title, *year, &holder, [&holder](ApiResult<TMDbMovieSearchResponse> result) {
                    if (!result)
                        return holder.fail(result.error());
                    // No match is an empty cast, not an error. Otherwise the first match is taken
                    // as the title, without comparing its name.
                    if (result->results.isEmpty())
                        return holder.succeed({});
                    loadCredits(holder, result->results.first().id, true);
                }));
        });
    });
    return family;
}

KeyedFamily<CastKey, CastHolder> &seriesCastFamily()
{
    static KeyedFamily<CastKey, CastHolder> family([](const CastKey &key) {
        // An unreadable year arrives as no year, which leaves out the first of the two searches.
        return new CastHolder([key](CastHolder &holder) { searchSeriesCast(holder, key.title, wholeYear(key.year)); });
    });
    return family;
}

KeyedFamily<qint64, EpisodesHolder> &recentEpisodesFamily()
{
    static KeyedFamily<qint64, EpisodesHolder> family([](qint64 id) {
        return new EpisodesHolder([id](EpisodesHolder &holder) {
            // Signed out, nobody has recent episodes: an empty list, not an error.
            holder.track(
                SignedInApi::application().getRecentEpisodes(id, &holder, [&holder](ApiResult<QList<Episode>> result) {
                    // error() is read only once the result is known to be a failure. Other
                    // failures, such as a lost connection, go on to settle() and are shown as
                    // errors.
                    if (!result && SignedInApi::isSignedOut(result.error()))
                        return holder.succeed({});
                    // settle() returns a callback; it is called right here with the result already
                    // received.
                    settle<QList<Episode>>(holder, toEpisodeViews)(std::move(result));
                }));
        });
    });
    return family;
}
