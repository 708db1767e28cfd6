#pragma once

#include "data/models/AccountRecords.h"
#include "data/models/AssistantRecords.h"
#include "data/models/FootballRecords.h"
#include "data/models/LibraryRecords.h"
#include "data/models/TitleRecords.h"
#include "util/ApiError.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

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
//  - `done` runs on the caller's thread, once, and only while `context` is alive.
//
// Example:
//   api.getMovies(page, this, [this](ApiResult<MovieResponse> r) {
//       if (!r) { showError(friendlyApiError(r.error())); return; }
//       append(r->data);
//   });
class ApiService : public QObject
{
    Q_OBJECT

public:
    // `footballReplayHost` is the origin of the two football recording operations.
    ApiService(HttpClient &client, const QUrl &footballReplayHost, QObject *parent = nullptr);

    HttpClient &client() const { return m_client; }

    // Account and application
    void login(const QString &email, const QString &password, QObject *context, ApiCallback<LoginResponse> done);
    void registerUser(const QString &name, const QString &email, const QString &password, QObject *context,
                      ApiCallback<RegisterResponse> done); // the service's "register"
    void getUserInfo(const QString &authorization, QObject *context, ApiCallback<LoginResponse> done);
    void saveDevice(const QString &authorization, const QString &androidid, const QString &type, const QString &name,
                    const QString &model, const QString &userid, QObject *context, ApiCallback<SaveDeviceResponse> done);
    void getDevices(const QString &authorization, QObject *context, ApiCallback<DeviceListResponse> done);
    void logoutDevice(const QString &authorization, qint64 id, QObject *context, ApiCallback<RegisterResponse> done);
    // Uploads the file at `localFilePath` as the multipart part "profile".
    void changeProfile(const QString &authorization, const QString &localFilePath, QObject *context,
                       ApiCallback<ProfileChange> done);
    void checkMacUpdate(QObject *context, ApiCallback<MacUpdate> done);
    // Sends `report` as the JSON body, member by member.
    void logError(const QJsonObject &report, QObject *context, ApiCallback<NoContent> done);
    void getTutorials(QObject *context, ApiCallback<QList<TutorialBanner>> done);
    void getEditorCollections(QObject *context, ApiCallback<QList<EditorCollection>> done);

    // Paged movie lists: GET with the query field `page`.
    void getMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/all", page, c, std::move(d)); }
    void get4kMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/4k", page, c, std::move(d)); }
    void getHQMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/hq", page, c, std::move(d)); }
    void getRecommendMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/recommend", page, c, std::move(d)); }
    void get2025Movies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/2025", page, c, std::move(d)); }
    void get2024Movies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/2024", page, c, std::move(d)); }
    void getActionMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/action", page, c, std::move(d)); }
    void getComedyMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/comedy", page, c, std::move(d)); }
    void getHorrorMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/horror", page, c, std::move(d)); }
    void getFantasyMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/fantasy", page, c, std::move(d)); }
    void getCrimeMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/crime", page, c, std::move(d)); }
    void getEnglishMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/english", page, c, std::move(d)); }
    void getKoreaMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/korea", page, c, std::move(d)); }
    void getChinaMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/china", page, c, std::move(d)); }
    void getIndiaMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/india", page, c, std::move(d)); }
    void getThaiMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/thai", page, c, std::move(d)); }
    void getJapanMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/japan", page, c, std::move(d)); }
    void getIndoMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/indo", page, c, std::move(d)); }
    void getMalayMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/malay", page, c, std::move(d)); }
    void getPhippinesMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/philippines", page, c, std::move(d)); }
    void getAnimationMovies(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/movies/animation", page, c, std::move(d)); }
    void getCustomAudioMovie(int page, QObject *c, ApiCallback<MovieResponse> d) { moviePage("/get/mobile/custom/audio", page, c, std::move(d)); }

    // Other movie operations
    void searchMovies(const QString &query, int page, QObject *context, ApiCallback<MovieResponse> done);
    void getTodayPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    void getWeeklyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    void getMonthlyPopularMovies(int page, QObject *context, ApiCallback<QList<Movie>> done);
    void getOscarMovies(QObject *context, ApiCallback<QList<Movie>> done);
    void getMovieDetail(qint64 id, QObject *context, ApiCallback<Movie> done);
    // `genre` goes into the path as one escaped segment.
    void getRelatedMovies(const QString &genre, QObject *context, ApiCallback<QList<Movie>> done);
    void getFavoriteMovies(const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done);
    void getRecentMovies(const QString &authorization, int page, QObject *context, ApiCallback<MovieResponse> done);
    void checkMovieFav(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void saveMovieFav(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void removeRecentMovie(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void getMovieLink(const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done);
    void getMovieHqLink(const QString &authorization, qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done);
    void getMovieDownloadLink(const QString &authorization, qint64 id, QObject *context,
                              ApiCallback<MovieDownloadLinkResponse> done);
    void getMovieHqDownloadLink(const QString &authorization, qint64 id, QObject *context,
                                ApiCallback<MovieDownloadLinkResponse> done);
    void getResumeMovie(const QString &authorization, qint64 movieId, QObject *context, ApiCallback<ResumeResponse> done);
    // `positionMinutes`: whole minutes.
    void saveResumeMovie(const QString &authorization, qint64 movieId, qint64 positionMinutes, QObject *context,
                         ApiCallback<NoContent> done);

    // Paged series lists: GET with the query field `page`.
    void getSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/all", page, c, std::move(d)); }
    void getNewEpisodes(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/new_episodes", page, c, std::move(d)); }
    void getOngoingSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/ongoing", page, c, std::move(d)); }
    void getNewSeasonSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/new_season", page, c, std::move(d)); }
    void getKoreaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/korea", page, c, std::move(d)); }
    void getEnglishSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/english", page, c, std::move(d)); }
    void getChineseSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/chinese", page, c, std::move(d)); }
    void getIndiaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/india", page, c, std::move(d)); }
    void getThaiSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/thai", page, c, std::move(d)); }
    void getDramaSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/drama", page, c, std::move(d)); }
    void getComedySeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/comedy", page, c, std::move(d)); }
    void getActionSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/action", page, c, std::move(d)); }
    void getCrimeSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/crime", page, c, std::move(d)); }
    void getHorrorSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/horror", page, c, std::move(d)); }
    void getFantasySeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/fantasy", page, c, std::move(d)); }
    void getAnimeSeries(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/mobile/series/anime", page, c, std::move(d)); }
    void getVarietyShows(int page, QObject *c, ApiCallback<SeriesResponse> d) { seriesPage("/get/series/variety", page, c, std::move(d)); }

    // Other series and episode operations
    void searchSeries(const QString &query, int page, QObject *context, ApiCallback<SeriesResponse> done);
    void getTodayPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    void getWeeklyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    void getMonthlyPopularSeries(int page, QObject *context, ApiCallback<QList<Series>> done);
    void getSeriesDetail(qint64 id, QObject *context, ApiCallback<Series> done);
    void getRelatedSeries(qint64 id, QObject *context, ApiCallback<QList<Series>> done);
    void getFavoriteSeries(const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done);
    void getRecentSeries(const QString &authorization, int page, QObject *context, ApiCallback<SeriesResponse> done);
    void checkSeriesFav(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void saveOrRemoveSeriesFav(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void removeRecentSeries(const QString &authorization, qint64 id, QObject *context, ApiCallback<SimpleResponse> done);
    void getEpisodeMainServerList(const QString &authorization, qint64 seriesId, QObject *context,
                                  ApiCallback<QList<Episode>> done);
    void getRecentEpisodes(const QString &authorization, qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done);
    void getEpisodeLink(const QString &authorization, qint64 serieId, qint64 episodeId, QObject *context,
                        ApiCallback<MovieLinkResponse> done);
    void getEpisodeDownloadLink(const QString &authorization, qint64 episodeId, QObject *context,
                                ApiCallback<MovieDownloadLinkResponse> done);
    void saveEpisodeRecentGetResume(const QString &authorization, qint64 episodeId, QObject *context,
                                    ApiCallback<ResumeResponse> done);
    void saveResumeEpisode(const QString &authorization, qint64 episodeId, qint64 positionMinutes, QObject *context,
                           ApiCallback<NoContent> done);

    // Feature operations
    void getMediaByActor(const QString &name, int moviesPage, int seriesPage, QObject *context,
                         ApiCallback<ActorMediaResponse> done);
    void getFootballMatches(QObject *context, ApiCallback<QList<FootballMatch>> done);
    void getFootballLiveLink(const QString &authorization, qint64 matchId, QObject *context,
                             ApiCallback<QList<FootballLiveLink>> done);
    void getFootballReplay(QObject *context, ApiCallback<QList<FootballReplay>> done);
    void getFootballHighLight(QObject *context, ApiCallback<QList<FootballHighlight>> done);
    void getTvChannels(const QString &authorization, QObject *context, ApiCallback<QList<TvChannel>> done);
    // `type`: "all", "movies" or "series".
    void getRecommendations(const QString &authorization, const QString &prompt, const QString &type, QObject *context,
                            ApiCallback<RecommendationResponse> done);
    void getSupportAssistantResponse(const QString &prompt, QObject *context, ApiCallback<SupportAiResponse> done);
    // `body` is sent as JSON as given (the detail screens send {"prompt": text}).
    void getGeminiMovieSummary(const QString &authorization, const QJsonObject &body, QObject *context,
                               ApiCallback<GeminiSummaryResponse> done);
    void getRequestMovie(const QString &authorization, QObject *context, ApiCallback<QList<MovieRequest>> done);
    void saveRequestMovie(const QString &authorization, const QString &movieName, const QString &year,
                          const QString &language, QObject *context, ApiCallback<SimpleResponse> done);
    void getMysteryBoxPrize(const QString &authorization, QObject *context, ApiCallback<MysteryBoxItem> done);
    void getMysteryBoxHistory(const QString &authorization, QObject *context,
                              ApiCallback<MysteryBoxHistoryResponse> done);

    // History pages: POST with the JSON body {"page": page}.
    void getStreamHistory(const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done);
    void getDownloadHistory(const QString &authorization, int page, QObject *context, ApiCallback<HistoryPage> done);

private:
    template<typename T> void call(const HttpRequest &request, QObject *context, ApiCallback<T> done);
    void moviePage(const char *path, int page, QObject *context, ApiCallback<MovieResponse> done);
    void seriesPage(const char *path, int page, QObject *context, ApiCallback<SeriesResponse> done);

    HttpClient &m_client;
    QUrl m_footballReplayHost;
};
