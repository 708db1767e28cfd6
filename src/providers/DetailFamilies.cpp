/*
 * Builds the loaders behind the title screens' shared entries. Each provider function keeps one
 * static family whose factory makes a SharedValue for a key; the holder's loader sends a request,
 * hands its handle to track() and ends in succeed() or fail(). settle() turns an answer into that
 * ending, converting records to QVariant views on the way. The cast loaders chain two requests on
 * the same holder: a title search, then the credits of the first match.
 */
#include "providers/DetailFamilies.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/TMDbApiService.h"
#include "platform/TokenRunner.h"
#include "platform/TokenStore.h"
#include "providers/TitleView.h"

#include <QVariantList>

namespace {

template <typename Record> QVariantList toViews(const QList<Record> &records)
{
    QVariantList list;
    for (const Record &record : records)
        list.append(QVariant::fromValue(TitleView::of(record)));
    return list;
}

QVariantList toEpisodeViews(const QList<Episode> &episodes)
{
    QVariantList list;
    for (const Episode &episode : episodes)
        list.append(QVariant::fromValue(EpisodeView::of(episode)));
    return list;
}

// Succeeds with `convert(value)` or fails with the answer's error.
template <typename T, typename Convert> ApiCallback<T> settle(SharedValue &holder, Convert convert)
{
    // The callback keeps a bare reference to the holder and a copy of the converter. The callers
    // here also pass &holder as the request's context, which ties the request to the holder's
    // life.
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

QVariantList castToMaps(const TMDbCreditsResponse &credits)
{
    QVariantList list;
    for (const Actor &actor : credits.cast) {
        // A missing character or photo becomes an empty string, so each map has all three keys.
        list.append(QVariantMap { { QStringLiteral("name"), actor.name },
            { QStringLiteral("character"), actor.character.value_or(QString()) },
            { QStringLiteral("photo"), movieDatabase().fullProfileUrl(actor).value_or(QString()) } });
    }
    return list;
}

// Accepts the text only when all of it is a number after trimming: " 2019 " gives 2019, while
// "2019-05" and an empty text give no year.
std::optional<int> wholeYear(const QString &year)
{
    bool ok = false;
    const int value = year.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void loadCredits(SharedValue &holder, qint64 id, bool movie)
{
    // Only the chosen branch of the conditional below is evaluated, so the callback is moved once.
    auto done = settle<TMDbCreditsResponse>(holder, castToMaps);
    holder.track(movie ? movieDatabase().getMovieCredits(id, &holder, std::move(done))
                       : movieDatabase().getTvSeriesCredits(id, &holder, std::move(done)));
}

// Series: with the year first, then by title alone when that finds nothing.
void searchSeriesCast(SharedValue &holder, const QString &title, std::optional<int> year)
{
    holder.track(movieDatabase().searchTvSeries(
        title, year, &holder, [&holder, title, year](ApiResult<TMDbTvSearchResponse> result) {
            // An error ends the load here; only an answer without matches leads on to the search
            // by title alone.
            if (!result)
                return holder.fail(result.error());
            // The first match is taken without comparing titles, and its credits request becomes
            // the next one the holder tracks.
            if (!result->results.isEmpty())
                return loadCredits(holder, result->results.first().id, false);
            // The retry passes no year, so this branch is taken at most once: a second empty
            // answer falls through to the empty list below.
            if (year)
                return searchSeriesCast(holder, title, std::nullopt);
            holder.succeed(QVariantList());
        }));
}

// A title's detail view by id; ids of 0 or less fail at once with `invalid`.
template <typename Record>
IdFamily::Factory detailLoader(
    const QString &invalid, RequestHandle (ApiService::*fetch)(qint64, QObject *, ApiCallback<Record>))
{
    // The id is checked in the loader, not in the factory, so a bad id still gets a holder, and
    // that holder carries the error. The member pointer lets one template serve both
    // getMovieDetail and getSeriesDetail.
    return [invalid, fetch](qint64 id) {
        return new SharedValue([invalid, fetch, id](SharedValue &holder) {
            if (id <= 0)
                return holder.fail(ApiError::caller(invalid));
            holder.track((api().*fetch)(id, &holder,
                settle<Record>(holder, [](const Record &r) { return QVariant::fromValue(TitleDetailView::of(r)); })));
        });
    };
}

} // namespace

QString firstGenre(const QString &genres)
{
    // "Action, Drama" gives "Action"; an empty text gives an empty key, which
    // relatedMoviesProvider() answers with an empty list.
    return genres.section(QLatin1Char(','), 0, 0).trimmed();
}

IdFamily &movieDetailProvider()
{
    // The family is built on the first call and shared by later ones; the ApiService is looked up
    // only when a loader runs.
    static IdFamily family(detailLoader<Movie>(DetailTexts::kInvalidMovieId, &ApiService::getMovieDetail));
    return family;
}

IdFamily &seriesDetailProvider()
{
    static IdFamily family(detailLoader<Series>(DetailTexts::kInvalidSeriesId, &ApiService::getSeriesDetail));
    return family;
}

TextFamily &relatedMoviesProvider()
{
    static TextFamily family([](const QString &genre) {
        return new SharedValue([genre](SharedValue &holder) {
            // Without a genre there is nothing to ask for, so the entry succeeds empty and no
            // request is sent.
            if (genre.isEmpty())
                return holder.succeed(QVariantList());
            holder.track(api().getRelatedMovies(genre, &holder, settle<QList<Movie>>(holder, toViews<Movie>)));
        });
    });
    return family;
}

IdFamily &relatedSeriesProvider()
{
    static IdFamily family([](qint64 id) {
        return new SharedValue([id](SharedValue &holder) {
            holder.track(api().getRelatedSeries(id, &holder, settle<QList<Series>>(holder, toViews<Series>)));
        });
    });
    return family;
}

CastFamily &movieCastProvider()
{
    static CastFamily family([](const CastKey &key) {
        return new SharedValue([key](SharedValue &holder) {
            // The movie search takes a plain year, so text that is not a number fails before
            // anything is sent. The series cast instead goes straight to a search by title.
            const std::optional<int> year = wholeYear(key.year);
            if (!year)
                return holder.fail(ApiError::caller(DetailTexts::kInvalidYear));
            holder.track(movieDatabase().searchMovie(
                key.title, *year, &holder, [&holder](ApiResult<TMDbMovieSearchResponse> result) {
                    if (!result)
                        return holder.fail(result.error());
                    // No match counts as a known, empty cast rather than a failure.
                    if (result->results.isEmpty())
                        return holder.succeed(QVariantList());
                    loadCredits(holder, result->results.first().id, true);
                }));
        });
    });
    return family;
}

CastFamily &seriesCastProvider()
{
    static CastFamily family([](const CastKey &key) {
        return new SharedValue(
            [key](SharedValue &holder) { searchSeriesCast(holder, key.title, wholeYear(key.year)); });
    });
    return family;
}

IdFamily &recentEpisodesProvider()
{
    static IdFamily family([](qint64 id) {
        return new SharedValue([id](SharedValue &holder) {
            // The runner is a temporary that is gone after this statement; the holder tracks the
            // handle returned by run(). The last callback turns a missing token into an empty
            // list, whereas an error of the request itself goes through settle() and fails the
            // entry.
            holder.track(TokenRunner(*AppContext::instance().tokenStore())
                             .run(
                                 &holder,
                                 [id, &holder](const QString &authorization) {
                                     return api().getRecentEpisodes(
                                         authorization, id, &holder, settle<QList<Episode>>(holder, toEpisodeViews));
                                 },
                                 [&holder](const ApiError &) { holder.succeed(QVariantList()); }));
        });
    });
    return family;
}
