/*
 * Builds one HttpRequest per operation and passes it to call(), which sends it over the shared
 * client and has the answer read as the type the callback expects. The file-local helpers cover
 * the repeated shapes: a POST with a page in the query, a POST with one id field, and the
 * Authorization header put on a finished request. The operations only read the two members set at
 * construction, so no call depends on an earlier one. What differs between operations is the path,
 * the field names and the record type.
 */
#include "data/remote/ApiService.h"

#include "data/remote/AnswerReader.h"
#include "data/remote/HttpClient.h"

// Keeps a reference to the client, so the client must outlive this object. The replay host is only
// stored here; getFootballReplay() and getFootballHighLight() turn it into text at each call.
ApiService::ApiService(HttpClient &client, const QUrl &footballReplayHost, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_footballReplayHost(footballReplayHost)
{ }

// T is deduced from `done`, so the callback type in an operation's signature alone decides how the
// answer is read: a record expects a JSON object, a QList an array, and NoContent ignores the
// body.
template <typename T> RequestHandle ApiService::call(const HttpRequest &request, QObject *context, ApiCallback<T> done)
{
    // sendAndRead() reads a body below 262144 bytes at once and a larger one on a worker thread,
    // so `done` may come noticeably later than the end of the transfer.
    return sendAndRead(m_client, request, context, std::move(done));
}

// Shared by the inline movie lists of the header. Page 2 of "/get/mobile/movies/4k" becomes a GET
// of that path with page=2. The path is read as Latin-1, so it must be a plain literal, and the
// page is passed on without a range check.
RequestHandle ApiService::moviePage(const char *path, int page, QObject *context, ApiCallback<MovieResponse> done)
{
    return call(HttpRequest::get(QLatin1String(path)).query(QStringLiteral("page"), page), context, std::move(done));
}

// Same request as moviePage(); it is a separate method because the callback type fixes the record,
// here SeriesResponse.
RequestHandle ApiService::seriesPage(const char *path, int page, QObject *context, ApiCallback<SeriesResponse> done)
{
    return call(HttpRequest::get(QLatin1String(path)).query(QStringLiteral("page"), page), context, std::move(done));
}

namespace {

// Takes the request by value, so it can wrap a whole builder chain and return the result for more
// chaining. The text is used as the complete header value; nothing is put in front of it here.
HttpRequest authed(HttpRequest request, const QString &authorization)
{
    return request.withAuthorization(authorization);
}

// The default authorization is empty, which is how the popular lists go out without the header,
// while the favorite and recent lists pass the caller's value.
HttpRequest postPage(const QString &path, int page, const QString &authorization = {})
{
    // The page travels in the query string; the POST has no body.
    return authed(HttpRequest::post(path).query(QStringLiteral("page"), page), authorization);
}

// The field name is a parameter because the paths disagree on it: "id", "movie_id", "episode_id"
// or "serie_id". The result is still a request, so callers with a second value append another
// field() to it.
HttpRequest postId(const QString &path, const char *field, qint64 id, const QString &authorization)
{
    return authed(HttpRequest::post(path).field(QLatin1String(field), id), authorization);
}

} // namespace

// Account and application

RequestHandle ApiService::login(
    const QString &email, const QString &password, QObject *context, ApiCallback<LoginResponse> done)
{
    // Takes no authorization, since this call comes before the caller has one. Email and password
    // go in as fields of the POST and not through query(), which keeps them out of the URL.
    return call(HttpRequest::post(QStringLiteral("/login"))
                    .field(QStringLiteral("email"), email)
                    .field(QStringLiteral("password"), password),
        context, std::move(done));
}

RequestHandle ApiService::registerUser(const QString &name, const QString &email, const QString &password,
    QObject *context, ApiCallback<RegisterResponse> done)
{
    // Sent without authorization, like login(), but the callback gets a RegisterResponse and not
    // the LoginResponse of login() and getUserInfo().
    return call(HttpRequest::post(QStringLiteral("/pro/register"))
                    .field(QStringLiteral("name"), name)
                    .field(QStringLiteral("email"), email)
                    .field(QStringLiteral("password"), password),
        context, std::move(done));
}

RequestHandle ApiService::getUserInfo(const QString &authorization, QObject *context, ApiCallback<LoginResponse> done)
{
    // The POST carries no fields; the authorization value is the only thing in it that can tell
    // whose record is wanted.
    return call(authed(HttpRequest::post(QStringLiteral("/get/userinfo")), authorization), context, std::move(done));
}

RequestHandle ApiService::saveDevice(const QString &authorization, const QString &androidid, const QString &type,
    const QString &name, const QString &model, const QString &userid, QObject *context,
    ApiCallback<SaveDeviceResponse> done)
{
    // All five values are texts, `userid` included, so the compiler does not notice two swapped
    // arguments. The wire names equal the parameter names.
    return call(authed(HttpRequest::post(QStringLiteral("/pro/v2/saveDevice"))
                           .field(QStringLiteral("androidid"), androidid)
                           .field(QStringLiteral("type"), type)
                           .field(QStringLiteral("name"), name)
                           .field(QStringLiteral("model"), model)
                           .field(QStringLiteral("userid"), userid),
                    authorization),
        context, std::move(done));
}

RequestHandle ApiService::getDevices(
    const QString &authorization, QObject *context, ApiCallback<DeviceListResponse> done)
{
    return call(authed(HttpRequest::post(QStringLiteral("/pro/getDevices")), authorization), context, std::move(done));
}

RequestHandle ApiService::logoutDevice(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<RegisterResponse> done)
{
    // The id is a number, unlike the text `androidid` that saveDevice() sends, so the two cannot
    // stand in for each other.
    return call(postId(QStringLiteral("/pro/logoutDevices"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::changeProfile(
    const QString &authorization, const QString &localFilePath, QObject *context, ApiCallback<ProfileChange> done)
{
    // file() gets the part name and a local path, not the bytes of the file. The authorization
    // goes on last, around the finished request.
    return call(
        authed(HttpRequest::post(QStringLiteral("/pro/upload/profile")).file(QStringLiteral("profile"), localFilePath),
            authorization),
        context, std::move(done));
}

RequestHandle ApiService::checkMacUpdate(QObject *context, ApiCallback<MacUpdate> done)
{
    return call(HttpRequest::get(QStringLiteral("/v2/get/mac/update")), context, std::move(done));
}

RequestHandle ApiService::logError(const QJsonObject &report, QObject *context, ApiCallback<NoContent> done)
{
    // NoContent makes the reader skip the body, so a successful status counts as success even if
    // the answer is empty or not JSON.
    return call(HttpRequest::post(QStringLiteral("/log-error")).jsonBody(report), context, std::move(done));
}

RequestHandle ApiService::getTutorials(QObject *context, ApiCallback<QList<TutorialBanner>> done)
{
    // The answer must be a bare JSON array. An empty array gives an empty list and no error, but a
    // single element that is not an object, or that its reader rejects, fails the whole list.
    return call(HttpRequest::get(QStringLiteral("/v2/new/get/tutorial")), context, std::move(done));
}

RequestHandle ApiService::getEditorCollections(QObject *context, ApiCallback<QList<EditorCollection>> done)
{
    return call(HttpRequest::get(QStringLiteral("/get/collection")), context, std::move(done));
}

// Other movie operations

RequestHandle ApiService::searchMovies(
    const QString &query, int page, QObject *context, ApiCallback<MovieResponse> done)
{
    // The search text is handed over as a query value. getRelatedMovies() differs: it puts its
    // text into the path and therefore has to escape it as a segment first.
    return call(HttpRequest::get(QStringLiteral("/get/search/movies"))
                    .query(QStringLiteral("query"), query)
                    .query(QStringLiteral("page"), page),
        context, std::move(done));
}

RequestHandle ApiService::getTodayPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done)
{
    // The three popular lists are POSTs although they only fetch, and answer with a bare array.
    // There is no MovieResponse around it, so nothing but the movies themselves reaches the
    // callback.
    return call(postPage(QStringLiteral("/movies/popular/today"), page), context, std::move(done));
}

RequestHandle ApiService::getWeeklyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done)
{
    return call(postPage(QStringLiteral("/movies/popular/weekly"), page), context, std::move(done));
}

RequestHandle ApiService::getMonthlyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done)
{
    return call(postPage(QStringLiteral("/movies/popular/monthly"), page), context, std::move(done));
}

RequestHandle ApiService::getOscarMovies(QObject *context, ApiCallback<QList<Movie>> done)
{
    // Takes no page, so one request brings whatever the service lists here, still within the item
    // limit that JsonLimits sets for an answer.
    return call(HttpRequest::get(QStringLiteral("/get/movies/oscar")), context, std::move(done));
}

RequestHandle ApiService::getMovieDetail(qint64 id, QObject *context, ApiCallback<Movie> done)
{
    // The id becomes the last path segment: 42 gives "/get/mobile/single/movie/42". arg() with a
    // plain %1 writes ungrouped digits whatever the locale, so large ids stay intact.
    return call(HttpRequest::get(QStringLiteral("/get/mobile/single/movie/%1").arg(id)), context, std::move(done));
}

RequestHandle ApiService::getRelatedMovies(const QString &genre, QObject *context, ApiCallback<QList<Movie>> done)
{
    // Without segment(), a genre such as "a/b" would turn into two path segments. The escaped text
    // is joined with + and must not go through a later arg(), which would take the "%2" of "%2F"
    // for a place marker.
    return call(HttpRequest::get(QStringLiteral("/get/mobile/related/movie/") + HttpRequest::segment(genre)), context,
        std::move(done));
}

RequestHandle ApiService::getFavoriteMovies(
    const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done)
{
    // Here the page is in the query and the authorization in the header, so the POST still has no
    // fields; the same holds for the recent list below.
    return call(postPage(QStringLiteral("/get/fav/movies"), page, authorization), context, std::move(done));
}

RequestHandle ApiService::getRecentMovies(
    const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done)
{
    return call(postPage(QStringLiteral("/get/recent/movies"), page, authorization), context, std::move(done));
}

RequestHandle ApiService::checkMovieFav(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    return call(
        postId(QStringLiteral("/pro/mobile/movies/checkFav"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::saveMovieFav(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    // The request names the movie but not the wanted state, and the path covers both saving and
    // removing. A caller that needs to know the state first has to ask checkMovieFav().
    return call(postId(QStringLiteral("/pro/mobile/movies/saveOrRemoveFav"), "id", id, authorization), context,
        std::move(done));
}

RequestHandle ApiService::removeRecentMovie(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    return call(
        postId(QStringLiteral("/pro/mobile/remove/recent_movie"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getMovieLink(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done)
{
    // The four movie link operations send the same single "id" field. The path picks normal or HQ,
    // and the record type separates streaming (MovieLinkResponse) from download
    // (MovieDownloadLinkResponse).
    return call(postId(QStringLiteral("/get/movie/link"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getMovieHqLink(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done)
{
    return call(postId(QStringLiteral("/get/movie/hq/link"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getMovieDownloadLink(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done)
{
    return call(postId(QStringLiteral("/get/movie/download/link"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getMovieHqDownloadLink(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done)
{
    return call(
        postId(QStringLiteral("/get/movie/hq/download/link"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getResumeMovie(
    const QString &authorization, qint64 movieId, QObject *context, ApiCallback<ResumeResponse> done)
{
    // The resume paths expect "movie_id", not the "id" of the link operations. The field name is a
    // literal, so the compiler cannot catch a mix-up.
    return call(postId(QStringLiteral("/pro/mobile/get/movie/resume"), "movie_id", movieId, authorization), context,
        std::move(done));
}

RequestHandle ApiService::saveResumeMovie(
    const QString &authorization, qint64 movieId, qint64 positionMinutes, QObject *context, ApiCallback<NoContent> done)
{
    // postId() has already set the id and the header; the position is appended to the same
    // request. Stopping at 1 h 35 min is sent as position 95.
    return call(postId(QStringLiteral("/pro/mobile/save/movie/resume"), "movie_id", movieId, authorization)
                    .field(QStringLiteral("position"), positionMinutes),
        context, std::move(done));
}

// Other series and episode operations

RequestHandle ApiService::searchSeries(
    const QString &query, int page, QObject *context, ApiCallback<SeriesResponse> done)
{
    // Mirrors searchMovies() with the series path and record; the two searches are separate
    // requests with separate page counts.
    return call(HttpRequest::get(QStringLiteral("/get/search/series"))
                    .query(QStringLiteral("query"), query)
                    .query(QStringLiteral("page"), page),
        context, std::move(done));
}

RequestHandle ApiService::getTodayPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done)
{
    // Built like the popular movie lists: page in the query, no authorization, and a bare array of
    // Series as the answer.
    return call(postPage(QStringLiteral("/series/popular/today"), page), context, std::move(done));
}

RequestHandle ApiService::getWeeklyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done)
{
    return call(postPage(QStringLiteral("/series/popular/weekly"), page), context, std::move(done));
}

RequestHandle ApiService::getMonthlyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done)
{
    return call(postPage(QStringLiteral("/series/popular/monthly"), page), context, std::move(done));
}

RequestHandle ApiService::getSeriesDetail(qint64 id, QObject *context, ApiCallback<Series> done)
{
    return call(HttpRequest::get(QStringLiteral("/get/mobile/single/series/%1").arg(id)), context, std::move(done));
}

RequestHandle ApiService::getRelatedSeries(qint64 id, QObject *context, ApiCallback<QList<Series>> done)
{
    // Related series are found by id, not by genre as for movies. A number needs no escaping, so
    // it can go straight into the path.
    return call(HttpRequest::get(QStringLiteral("/get/mobile/related/series/%1").arg(id)), context, std::move(done));
}

RequestHandle ApiService::getFavoriteSeries(
    const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done)
{
    return call(postPage(QStringLiteral("/get/fav/series"), page, authorization), context, std::move(done));
}

RequestHandle ApiService::getRecentSeries(
    const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done)
{
    return call(postPage(QStringLiteral("/get/recent/series"), page, authorization), context, std::move(done));
}

RequestHandle ApiService::checkSeriesFav(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    return call(
        postId(QStringLiteral("/pro/mobile/series/checkFav"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::saveOrRemoveSeriesFav(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    // As with saveMovieFav(), only the id is sent and no wanted state, so a repeated call is not
    // certain to leave things as the first one did.
    return call(postId(QStringLiteral("/pro/mobile/series/saveOrRemoveFav"), "id", id, authorization), context,
        std::move(done));
}

RequestHandle ApiService::removeRecentSeries(
    const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done)
{
    return call(
        postId(QStringLiteral("/pro/mobile/remove/recent_series"), "id", id, authorization), context, std::move(done));
}

RequestHandle ApiService::getEpisodeMainServerList(
    const QString &authorization, qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done)
{
    // The field is called "id" but holds the series id. The callback gets the episodes as a plain
    // list in the order of the answer.
    return call(
        postId(QStringLiteral("/get/tv/main/episode/list"), "id", seriesId, authorization), context, std::move(done));
}

RequestHandle ApiService::getRecentEpisodes(
    const QString &authorization, qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done)
{
    return call(postId(QStringLiteral("/pro/mobile/get/recent/episodes"), "id", seriesId, authorization), context,
        std::move(done));
}

RequestHandle ApiService::getEpisodeLink(const QString &authorization, qint64 serieId, qint64 episodeId,
    QObject *context, ApiCallback<MovieLinkResponse> done)
{
    // Needs both ids: "serie_id" comes from postId() and "episode_id" is added after it. The wire
    // name is "serie_id" without a final s. Both parameters are qint64, so swapped arguments would
    // compile.
    return call(postId(QStringLiteral("/get/episode/link"), "serie_id", serieId, authorization)
                    .field(QStringLiteral("episode_id"), episodeId),
        context, std::move(done));
}

RequestHandle ApiService::getEpisodeDownloadLink(
    const QString &authorization, qint64 episodeId, QObject *context, ApiCallback<MovieDownloadLinkResponse> done)
{
    // Unlike getEpisodeLink(), this sends only the episode id, and under the name "id".
    return call(
        postId(QStringLiteral("/get/episode/download/link"), "id", episodeId, authorization), context, std::move(done));
}

RequestHandle ApiService::saveEpisodeRecentGetResume(
    const QString &authorization, qint64 episodeId, QObject *context, ApiCallback<ResumeResponse> done)
{
    // A single request both reports the episode, as the path says, and brings back a
    // ResumeResponse, the record getResumeMovie() also delivers. It is therefore not a plain read.
    return call(postId(QStringLiteral("/tv/save/episode/recent"), "episode_id", episodeId, authorization), context,
        std::move(done));
}

RequestHandle ApiService::saveResumeEpisode(const QString &authorization, qint64 episodeId, qint64 positionMinutes,
    QObject *context, ApiCallback<NoContent> done)
{
    // The counterpart of saveResumeMovie(): the same "position" field in whole minutes, but keyed
    // by "episode_id".
    return call(postId(QStringLiteral("/pro/mobile/save/episode/resume"), "episode_id", episodeId, authorization)
                    .field(QStringLiteral("position"), positionMinutes),
        context, std::move(done));
}

// Feature operations

RequestHandle ApiService::getMediaByActor(
    const QString &name, int moviesPage, int seriesPage, QObject *context, ApiCallback<ActorMediaResponse> done)
{
    // Two page numbers travel in one request, so movies and series can be paged apart: moviesPage
    // 3 with seriesPage 1 moves only the first list on.
    return call(HttpRequest::get(QStringLiteral("/get/media/by-actor"))
                    .query(QStringLiteral("name"), name)
                    .query(QStringLiteral("moviesPage"), moviesPage)
                    .query(QStringLiteral("seriesPage"), seriesPage),
        context, std::move(done));
}

RequestHandle ApiService::getFootballMatches(QObject *context, ApiCallback<QList<FootballMatch>> done)
{
    return call(HttpRequest::get(QStringLiteral("/get/football")), context, std::move(done));
}

RequestHandle ApiService::getFootballLiveLink(
    const QString &authorization, qint64 matchId, QObject *context, ApiCallback<QList<FootballLiveLink>> done)
{
    // One match answers with a list of links, so the callback has to expect none, one or several.
    return call(postId(QStringLiteral("/get/football/live"), "id", matchId, authorization), context, std::move(done));
}

RequestHandle ApiService::getFootballReplay(QObject *context, ApiCallback<QList<FootballReplay>> done)
{
    // A full URL: the replay host, not the service's base URL.
    const QString origin = QString::fromUtf8(m_footballReplayHost.toEncoded(QUrl::StripTrailingSlash));
    // The spelling "hightlight" is part of the address on the wire. Correcting it would ask for a
    // different path.
    return call(HttpRequest::get(origin + QStringLiteral("/api/vela/get/hightlight/all")), context, std::move(done));
}

RequestHandle ApiService::getFootballHighLight(QObject *context, ApiCallback<QList<FootballHighlight>> done)
{
    // Built like getFootballReplay(), but with the "new" path and another record type, so the two
    // answers are not interchangeable.
    const QString origin = QString::fromUtf8(m_footballReplayHost.toEncoded(QUrl::StripTrailingSlash));
    return call(
        HttpRequest::get(origin + QStringLiteral("/api/vela/get/new/hightlight/all")), context, std::move(done));
}

RequestHandle ApiService::getTvChannels(
    const QString &authorization, QObject *context, ApiCallback<QList<TvChannel>> done)
{
    // authed() does not depend on the HTTP method; here it puts the header on a GET.
    return call(
        authed(HttpRequest::get(QStringLiteral("/pro/get/tvchannel")), authorization), context, std::move(done));
}

RequestHandle ApiService::getRecommendations(const QString &authorization, const QString &prompt, const QString &type,
    QObject *context, ApiCallback<RecommendationResponse> done)
{
    // Both texts are sent as given, so a `type` outside the values listed in the header is not
    // stopped here.
    return call(authed(HttpRequest::post(QStringLiteral("/gemini/v2/recommendations"))
                           .field(QStringLiteral("prompt"), prompt)
                           .field(QStringLiteral("type"), type),
                    authorization),
        context, std::move(done));
}

RequestHandle ApiService::getSupportAssistantResponse(
    const QString &prompt, QObject *context, ApiCallback<SupportAiResponse> done)
{
    // Of the three "/gemini" operations this is the one without authorization, so it also works
    // for a user who is not logged in.
    return call(HttpRequest::post(QStringLiteral("/gemini/support")).field(QStringLiteral("prompt"), prompt), context,
        std::move(done));
}

RequestHandle ApiService::getGeminiMovieSummary(
    const QString &authorization, const QJsonObject &body, QObject *context, ApiCallback<GeminiSummaryResponse> done)
{
    // The body is a JSON object chosen by the caller, not a set of fields, so a wrong member name
    // in it shows up only in the service's answer.
    return call(authed(HttpRequest::post(QStringLiteral("/gemini/v2/movie-summary")).jsonBody(body), authorization),
        context, std::move(done));
}

RequestHandle ApiService::getRequestMovie(
    const QString &authorization, QObject *context, ApiCallback<QList<MovieRequest>> done)
{
    return call(
        authed(HttpRequest::get(QStringLiteral("/get/movie-request")), authorization), context, std::move(done));
}

RequestHandle ApiService::saveRequestMovie(const QString &authorization, const QString &movieName, const QString &year,
    const QString &language, QObject *context, ApiCallback<SimpleResponse> done)
{
    // Saving is a POST with three text fields, while getRequestMovie() reads the list with a GET.
    // The year is text too and is not checked for being a number.
    return call(authed(HttpRequest::post(QStringLiteral("/save/movie-request"))
                           .field(QStringLiteral("movie_name"), movieName)
                           .field(QStringLiteral("year"), year)
                           .field(QStringLiteral("language"), language),
                    authorization),
        context, std::move(done));
}

RequestHandle ApiService::getMysteryBoxPrize(
    const QString &authorization, QObject *context, ApiCallback<MysteryBoxItem> done)
{
    // A POST without fields. The answer must be one JSON object; an empty body reaches the
    // callback as a parse error, not as an empty item.
    return call(authed(HttpRequest::post(QStringLiteral("/get/mystery-box")), authorization), context, std::move(done));
}

RequestHandle ApiService::getMysteryBoxHistory(
    const QString &authorization, QObject *context, ApiCallback<MysteryBoxHistoryResponse> done)
{
    return call(
        authed(HttpRequest::post(QStringLiteral("/get/history/mystery-box")), authorization), context, std::move(done));
}

// History pages

RequestHandle ApiService::getStreamHistory(
    const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done)
{
    // The page sits in a JSON body here, so postPage() does not fit. The inner braces form one key
    // and value pair and the outer ones the object: page 3 is sent as {"page":3}.
    return call(
        authed(HttpRequest::post(QStringLiteral("/get/stream/history")).jsonBody({ { QStringLiteral("page"), page } }),
            authorization),
        context, std::move(done));
}

RequestHandle ApiService::getDownloadHistory(
    const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done)
{
    // Same body and same HistoryPage record as the stream history; the path alone separates the
    // two.
    return call(
        authed(
            HttpRequest::post(QStringLiteral("/get/download/history")).jsonBody({ { QStringLiteral("page"), page } }),
            authorization),
        context, std::move(done));
}
