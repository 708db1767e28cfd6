/*
 * Declares the typed front of the REST API, in which an operation takes its inputs, a context
 * object and a callback and returns the handle of the request. The paged lists are inline and only
 * name a path for moviePage() or seriesPage(); the other operations are built in the source file.
 * Both routes end in the private template call(), which ties the answer's type to the callback's.
 * The object holds a client reference and one host, both fixed at construction, so it remembers no
 * page, login or earlier answer: callers pass these in each time.
 */
#pragma once

#include "data/models/AccountRecords.h"
#include "data/models/AssistantRecords.h"
#include "data/models/FootballRecords.h"
#include "data/models/LibraryRecords.h"
#include "data/models/TitleRecords.h"
#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

// Forward declarations are enough because this header uses both types only by reference. Code that
// calls something on client() has to include HttpClient.h itself.
class HttpClient;
struct HttpRequest;

// Every operation of the service's REST API, over the shared HttpClient.
//
// Conventions of every operation:
//  - `authorization` (first argument where present) is the whole header value,
//    "Bearer " + token; an empty text sends no Authorization header at all;
//  - the answer is one typed value: the record, a list of records, or NoContent; a status
//    outside 2xx, a transport failure, or an answer the record's reader rejects arrives as
//    ApiError (kinds in util/ApiError.h; show it with friendlyApiError);
//  - `done` runs on the caller's thread, once, and only while `context` is alive;
//  - the returned handle owns the request: keep it (a member of the asking holder) for as
//    long as the answer is wanted; destroying or replacing it cancels the request and `done`
//    never runs.
//
// Example:
//   m_page = api.getMovies(page, this, [this](ApiResult<MovieResponse> r) {
//       if (!r) { showError(friendlyApiError(r.error())); return; }
//       append(r->data);
//   });
class ApiService : public QObject
{
    Q_OBJECT

public:
    // `footballReplayHost` is the origin of the two football recording operations.
    ApiService(HttpClient &client, const QUrl &footballReplayHost, QObject *parent = nullptr);

    // Hands out the same client the operations use, not a copy. The method can be const and still
    // return a changeable client because the member is a reference.
    HttpClient &client() const { return m_client; }

    // Account and application
    RequestHandle login(
        const QString &email, const QString &password, QObject *context, ApiCallback<LoginResponse> done);
    // Success gives a RegisterResponse, not the LoginResponse that login() delivers, so code
    // written for one answer does not fit the other.
    RequestHandle registerUser(const QString &name, const QString &email, const QString &password, QObject *context,
        ApiCallback<RegisterResponse> done); // the service's "register"
    // Delivers the same record as login(), so one handler can serve both a fresh login and the
    // refresh of a stored one.
    RequestHandle getUserInfo(const QString &authorization, QObject *context, ApiCallback<LoginResponse> done);
    // Six texts stand in a row before `context`; keep to the order authorization, androidid, type,
    // name, model, userid, since a swap still compiles.
    RequestHandle saveDevice(const QString &authorization, const QString &androidid, const QString &type,
        const QString &name, const QString &model, const QString &userid, QObject *context,
        ApiCallback<SaveDeviceResponse> done);
    RequestHandle getDevices(const QString &authorization, QObject *context, ApiCallback<DeviceListResponse> done);
    // `id` is numeric, and the callback type is the RegisterResponse also used by registerUser().
    RequestHandle logoutDevice(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<RegisterResponse> done);
    // Uploads the file at `localFilePath` as the multipart part "profile".
    RequestHandle changeProfile(
        const QString &authorization, const QString &localFilePath, QObject *context, ApiCallback<ProfileChange> done);
    // Needs no authorization, so it can be asked before anybody is logged in.
    RequestHandle checkMacUpdate(QObject *context, ApiCallback<MacUpdate> done);
    // Sends `report` as the JSON body, member by member.
    RequestHandle logError(const QJsonObject &report, QObject *context, ApiCallback<NoContent> done);
    // The callback receives the list itself, with no page around it; an empty list is a valid
    // answer and not an error.
    RequestHandle getTutorials(QObject *context, ApiCallback<QList<TutorialBanner>> done);
    RequestHandle getEditorCollections(QObject *context, ApiCallback<QList<EditorCollection>> done);

    // Paged movie lists: GET with the query field `page`.
    RequestHandle getMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        // Page 1 is requested as "/get/mobile/movies/all" with page=1. The page count belongs to
        // the caller: asking again with the same number repeats the same request. The callback is
        // moved along because this wrapper has no further use for it.
        return moviePage("/get/mobile/movies/all", page, c, std::move(d));
    }
    RequestHandle get4kMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/4k", page, c, std::move(d));
    }
    RequestHandle getHQMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/hq", page, c, std::move(d));
    }
    // A plain paged list without authorization or prompt, not to be confused with
    // getRecommendations(), which sends a text and gets a RecommendationResponse.
    RequestHandle getRecommendMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/recommend", page, c, std::move(d));
    }
    // The year is fixed in both the method name and the path. Another year needs another method
    // with its own path.
    RequestHandle get2025Movies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/2025", page, c, std::move(d));
    }
    RequestHandle get2024Movies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/2024", page, c, std::move(d));
    }
    RequestHandle getActionMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/action", page, c, std::move(d));
    }
    RequestHandle getComedyMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/comedy", page, c, std::move(d));
    }
    RequestHandle getHorrorMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/horror", page, c, std::move(d));
    }
    RequestHandle getFantasyMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/fantasy", page, c, std::move(d));
    }
    RequestHandle getCrimeMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/crime", page, c, std::move(d));
    }
    RequestHandle getEnglishMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/english", page, c, std::move(d));
    }
    RequestHandle getKoreaMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/korea", page, c, std::move(d));
    }
    RequestHandle getChinaMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/china", page, c, std::move(d));
    }
    RequestHandle getIndiaMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/india", page, c, std::move(d));
    }
    RequestHandle getThaiMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/thai", page, c, std::move(d));
    }
    RequestHandle getJapanMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/japan", page, c, std::move(d));
    }
    RequestHandle getIndoMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/indo", page, c, std::move(d));
    }
    RequestHandle getMalayMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/malay", page, c, std::move(d));
    }
    // The method name and the path are spelled differently; the path's "philippines" is what goes
    // over the wire, so the two can be changed independently.
    RequestHandle getPhippinesMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/philippines", page, c, std::move(d));
    }
    RequestHandle getAnimationMovies(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/movies/animation", page, c, std::move(d));
    }
    // The path lies outside "/get/mobile/movies/", but the request and the record are those of the
    // other paged movie lists.
    RequestHandle getCustomAudioMovie(int page, QObject *c, ApiCallback<MovieResponse> d)
    {
        return moviePage("/get/mobile/custom/audio", page, c, std::move(d));
    }

    // Other movie operations
    RequestHandle searchMovies(const QString &query, int page, QObject *context, ApiCallback<MovieResponse> done);
    // The three popular lists answer with a bare QList<Movie>, so a handler written for the
    // MovieResponse of the paged lists cannot be passed here.
    RequestHandle getTodayPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    RequestHandle getWeeklyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    RequestHandle getMonthlyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    // Not paged: a view that loads more on scrolling has no second page to ask for.
    RequestHandle getOscarMovies(QObject *context, ApiCallback<QList<Movie>> done);
    // Delivers one Movie, not a list; an answer that is a JSON array ends as an ApiError.
    RequestHandle getMovieDetail(qint64 id, QObject *context, ApiCallback<Movie> done);
    // `genre` goes into the path as one escaped segment.
    RequestHandle getRelatedMovies(const QString &genre, QObject *context, ApiCallback<QList<Movie>> done);
    // Takes the authorization and a page, and delivers the same MovieResponse as the public lists,
    // so the same view code can show it.
    RequestHandle getFavoriteMovies(
        const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done);
    RequestHandle getRecentMovies(
        const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done);
    // Asks about one movie. The answer is the SimpleResponse that saveMovieFav() and
    // removeRecentMovie() also use, so its meaning depends on which call was made.
    RequestHandle checkMovieFav(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    // Works on the path that both saves and removes. Nothing in the arguments says which, so a
    // double click can send two changes; hold back the second while the first is under way.
    RequestHandle saveMovieFav(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    RequestHandle removeRecentMovie(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    // Gives the streaming record; the download operations below give a different type, so a link
    // handler cannot be attached to the wrong kind by accident.
    RequestHandle getMovieLink(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done);
    // Same arguments and record as getMovieLink(); a player can switch between the two by choosing
    // the method alone.
    RequestHandle getMovieHqLink(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done);
    RequestHandle getMovieDownloadLink(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done);
    RequestHandle getMovieHqDownloadLink(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done);
    // The reading half of the pair with saveResumeMovie(); both are keyed by the movie id and the
    // user's authorization.
    RequestHandle getResumeMovie(
        const QString &authorization, qint64 movieId, QObject *context, ApiCallback<ResumeResponse> done);
    // `positionMinutes`: whole minutes.
    RequestHandle saveResumeMovie(const QString &authorization, qint64 movieId, qint64 positionMinutes,
        QObject *context, ApiCallback<NoContent> done);

    // Paged series lists: GET with the query field `page`.
    RequestHandle getSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/all", page, c, std::move(d));
    }
    // Despite the name, the callback gets a page of series and not of episodes; episodes come from
    // getEpisodeMainServerList().
    RequestHandle getNewEpisodes(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/new_episodes", page, c, std::move(d));
    }
    RequestHandle getOngoingSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/ongoing", page, c, std::move(d));
    }
    RequestHandle getNewSeasonSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/new_season", page, c, std::move(d));
    }
    RequestHandle getKoreaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/korea", page, c, std::move(d));
    }
    RequestHandle getEnglishSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/english", page, c, std::move(d));
    }
    // The path ends in "chinese", while the movie list of getChinaMovies() ends in "china", so one
    // path cannot be derived from the other.
    RequestHandle getChineseSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/chinese", page, c, std::move(d));
    }
    RequestHandle getIndiaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/india", page, c, std::move(d));
    }
    RequestHandle getThaiSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/thai", page, c, std::move(d));
    }
    RequestHandle getDramaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/drama", page, c, std::move(d));
    }
    RequestHandle getComedySeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/comedy", page, c, std::move(d));
    }
    RequestHandle getActionSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/action", page, c, std::move(d));
    }
    RequestHandle getCrimeSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/crime", page, c, std::move(d));
    }
    RequestHandle getHorrorSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/horror", page, c, std::move(d));
    }
    RequestHandle getFantasySeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/fantasy", page, c, std::move(d));
    }
    RequestHandle getAnimeSeries(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/mobile/series/anime", page, c, std::move(d));
    }
    // The path has no "mobile" part, unlike the other paged series lists here. It is still a
    // SeriesResponse read page by page.
    RequestHandle getVarietyShows(int page, QObject *c, ApiCallback<SeriesResponse> d)
    {
        return seriesPage("/get/series/variety", page, c, std::move(d));
    }

    // Other series and episode operations
    RequestHandle searchSeries(const QString &query, int page, QObject *context, ApiCallback<SeriesResponse> done);
    // Like the popular movies, these three deliver a bare list, here of Series, and need no
    // authorization.
    RequestHandle getTodayPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    RequestHandle getWeeklyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    RequestHandle getMonthlyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    RequestHandle getSeriesDetail(qint64 id, QObject *context, ApiCallback<Series> done);
    // Takes the id of the series, whereas getRelatedMovies() takes a genre text.
    RequestHandle getRelatedSeries(qint64 id, QObject *context, ApiCallback<QList<Series>> done);
    RequestHandle getFavoriteSeries(
        const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done);
    RequestHandle getRecentSeries(
        const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done);
    RequestHandle checkSeriesFav(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    // The series form of saveMovieFav(): one call for both directions, with only the id to go by.
    RequestHandle saveOrRemoveSeriesFav(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    RequestHandle removeRecentSeries(
        const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    // Delivers all episodes of the answer in one list; there is no page argument to ask for more.
    RequestHandle getEpisodeMainServerList(
        const QString &authorization, qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done);
    // `seriesId` names the series, not an episode, and the result is again a plain list of
    // Episode.
    RequestHandle getRecentEpisodes(
        const QString &authorization, qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done);
    // Series id first, episode id second. Both are qint64, so the order is the caller's duty.
    RequestHandle getEpisodeLink(const QString &authorization, qint64 serieId, qint64 episodeId, QObject *context,
        ApiCallback<MovieLinkResponse> done);
    // Needs the episode id alone, so it can be called where the series is not at hand.
    RequestHandle getEpisodeDownloadLink(
        const QString &authorization, qint64 episodeId, QObject *context, ApiCallback<MovieDownloadLinkResponse> done);
    // Not a mere query: the path saves the episode as recent, and the same answer carries the
    // resume record. Calling it just to look up a position also touches the recent list.
    RequestHandle saveEpisodeRecentGetResume(
        const QString &authorization, qint64 episodeId, QObject *context, ApiCallback<ResumeResponse> done);
    // Counts in whole minutes like saveResumeMovie(), so a position kept in seconds has to be
    // divided by 60 first: 150 s becomes 2.
    RequestHandle saveResumeEpisode(const QString &authorization, qint64 episodeId, qint64 positionMinutes,
        QObject *context, ApiCallback<NoContent> done);

    // Feature operations
    RequestHandle getMediaByActor(
        const QString &name, int moviesPage, int seriesPage, QObject *context, ApiCallback<ActorMediaResponse> done);
    // Open without authorization, but getFootballLiveLink() needs one, so matches can be listed
    // before login and watched only through the authorized call.
    RequestHandle getFootballMatches(QObject *context, ApiCallback<QList<FootballMatch>> done);
    RequestHandle getFootballLiveLink(
        const QString &authorization, qint64 matchId, QObject *context, ApiCallback<QList<FootballLiveLink>> done);
    // Goes to the replay host given to the constructor, as getFootballHighLight() does; the other
    // operations use paths below the client's base address.
    RequestHandle getFootballReplay(QObject *context, ApiCallback<QList<FootballReplay>> done);
    RequestHandle getFootballHighLight(QObject *context, ApiCallback<QList<FootballHighlight>> done);
    // The full channel list in one answer, with neither page nor filter.
    RequestHandle getTvChannels(const QString &authorization, QObject *context, ApiCallback<QList<TvChannel>> done);
    // `type`: "all", "movies" or "series".
    RequestHandle getRecommendations(const QString &authorization, const QString &prompt, const QString &type,
        QObject *context, ApiCallback<RecommendationResponse> done);
    RequestHandle getSupportAssistantResponse(
        const QString &prompt, QObject *context, ApiCallback<SupportAiResponse> done);
    // `body` is sent as JSON as given (the detail screens send {"prompt": text}).
    RequestHandle getGeminiMovieSummary(const QString &authorization, const QJsonObject &body, QObject *context,
        ApiCallback<GeminiSummaryResponse> done);
    // The list read here is the counterpart of saveRequestMovie(). Saving returns only a
    // SimpleResponse, so a view that shows the list has to fetch it again afterwards.
    RequestHandle getRequestMovie(
        const QString &authorization, QObject *context, ApiCallback<QList<MovieRequest>> done);
    // Four texts in a row, with the authorization first; `year` is passed as text.
    RequestHandle saveRequestMovie(const QString &authorization, const QString &movieName, const QString &year,
        const QString &language, QObject *context, ApiCallback<SimpleResponse> done);
    // A POST, so a repeated call should not be taken for a harmless reload; past results have
    // their own operation, getMysteryBoxHistory().
    RequestHandle getMysteryBoxPrize(const QString &authorization, QObject *context, ApiCallback<MysteryBoxItem> done);
    RequestHandle getMysteryBoxHistory(
        const QString &authorization, QObject *context, ApiCallback<MysteryBoxHistoryResponse> done);

    // History pages: POST with the JSON body {"page": page}.
    RequestHandle getStreamHistory(
        const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done);
    // Shares the HistoryPage record with the stream history, so one list view can serve both.
    RequestHandle getDownloadHistory(
        const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done);

private:
    // The body is in the source file only. The inline methods above must not use it directly: it
    // would compile but leave a reference the linker cannot resolve.
    template <typename T> RequestHandle call(const HttpRequest &request, QObject *context, ApiCallback<T> done);
    // The ordinary, non-template step that lets the inline lists reach call(). `path` starts with
    // "/" and carries no query, since the page is added here.
    RequestHandle moviePage(const char *path, int page, QObject *context, ApiCallback<MovieResponse> done);
    // The same step for series, kept apart so that a movie callback cannot be given to a series
    // path.
    RequestHandle seriesPage(const char *path, int page, QObject *context, ApiCallback<SeriesResponse> done);

    // Not owned. Being a reference, it cannot be pointed at another client later.
    HttpClient &m_client;
    // A copy of the constructor's argument, so the caller's QUrl need not live on.
    QUrl m_footballReplayHost;
};
