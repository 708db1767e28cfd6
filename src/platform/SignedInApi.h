#pragma once

#include "data/remote/ApiService.h"
#include "platform/TokenRunner.h"

#include <QPointer>

class TokenStore;

// The service's operations that act for the signed-in user, with the bearer header added here
// rather than by every caller: each reads the stored token and sends "Bearer " + token. With
// no token nothing is sent and `done` receives the error `isSignedOut()` recognises ("Authentication
// Token not found.", shown as such). Otherwise the conventions are ApiService's: `done` runs
// once, only while `context` lives, and the handle covers the token read and the request.
//
//   m_fetch = m_signedIn.getDevices(this, [this](ApiResult<DeviceListResponse> r) { ... });
class SignedInApi
{
public:
    SignedInApi(ApiService &api, TokenStore &tokens)
        : m_api(api)
        , m_tokens(tokens)
    { }

    // Over the application's service and token store.
    static SignedInApi application();

    ApiService &api() const { return m_api; }

    // The failure a call receives when nobody is signed in (nothing was sent).
    static bool isSignedOut(const ApiError &error);

    // Account
    RequestHandle getUserInfo(QObject *context, ApiCallback<LoginResponse> done) const;
    RequestHandle saveDevice(const QString &androidid, const QString &type, const QString &name, const QString &model,
        const QString &userid, QObject *context, ApiCallback<SaveDeviceResponse> done) const;
    RequestHandle getDevices(QObject *context, ApiCallback<DeviceListResponse> done) const;
    RequestHandle logoutDevice(qint64 id, QObject *context, ApiCallback<RegisterResponse> done) const;
    RequestHandle changeProfile(const QString &localFilePath, QObject *context, ApiCallback<ProfileChange> done) const;

    // Movies
    RequestHandle getFavoriteMovies(int page, QObject *context, ApiCallback<MovieResponse> done) const;
    RequestHandle getRecentMovies(int page, QObject *context, ApiCallback<MovieResponse> done) const;
    RequestHandle checkMovieFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle saveMovieFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle removeRecentMovie(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle getMovieLink(qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done) const;
    RequestHandle getMovieHqLink(qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done) const;
    RequestHandle getMovieDownloadLink(qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const;
    RequestHandle getMovieHqDownloadLink(
        qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const;
    RequestHandle getResumeMovie(qint64 movieId, QObject *context, ApiCallback<ResumeResponse> done) const;
    RequestHandle saveResumeMovie(
        qint64 movieId, qint64 positionMinutes, QObject *context, ApiCallback<NoContent> done) const;

    // Series
    RequestHandle getFavoriteSeries(int page, QObject *context, ApiCallback<SeriesResponse> done) const;
    RequestHandle getRecentSeries(int page, QObject *context, ApiCallback<SeriesResponse> done) const;
    RequestHandle checkSeriesFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle saveOrRemoveSeriesFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle removeRecentSeries(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle getEpisodeMainServerList(qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done) const;
    RequestHandle getRecentEpisodes(qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done) const;
    RequestHandle getEpisodeLink(
        qint64 serieId, qint64 episodeId, QObject *context, ApiCallback<MovieLinkResponse> done) const;
    RequestHandle getEpisodeDownloadLink(
        qint64 episodeId, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const;
    RequestHandle saveEpisodeRecentGetResume(
        qint64 episodeId, QObject *context, ApiCallback<ResumeResponse> done) const;
    RequestHandle saveResumeEpisode(
        qint64 episodeId, qint64 positionMinutes, QObject *context, ApiCallback<NoContent> done) const;

    // Live, assistant, requests, prizes, history
    RequestHandle getFootballLiveLink(
        qint64 matchId, QObject *context, ApiCallback<QList<FootballLiveLink>> done) const;
    RequestHandle getTvChannels(QObject *context, ApiCallback<QList<TvChannel>> done) const;
    // The service also answers guests: signed out, the request goes with "Bearer " alone.
    RequestHandle getRecommendations(
        const QString &prompt, const QString &type, QObject *context, ApiCallback<RecommendationResponse> done) const;
    RequestHandle getGeminiMovieSummary(
        const QJsonObject &body, QObject *context, ApiCallback<GeminiSummaryResponse> done) const;
    RequestHandle getRequestMovie(QObject *context, ApiCallback<QList<MovieRequest>> done) const;
    RequestHandle saveRequestMovie(const QString &movieName, const QString &year, const QString &language,
        QObject *context, ApiCallback<SimpleResponse> done) const;
    RequestHandle getMysteryBoxPrize(QObject *context, ApiCallback<MysteryBoxItem> done) const;
    RequestHandle getMysteryBoxHistory(QObject *context, ApiCallback<MysteryBoxHistoryResponse> done) const;
    RequestHandle getStreamHistory(int page, QObject *context, ApiCallback<HistoryPage> done) const;
    RequestHandle getDownloadHistory(int page, QObject *context, ApiCallback<HistoryPage> done) const;

private:
    // Sends `send(api, authorization)` once the token is read; signed out, fails `done` instead.
    template <typename T, typename Send>
    RequestHandle withToken(QObject *context, const ApiCallback<T> &done, Send send) const
    {
        return TokenRunner(m_tokens).run(
            context,
            [api = QPointer<ApiService>(&m_api), send = std::move(send)](const QString &authorization) {
                // The service goes only at shutdown, perhaps while a token read was under way.
                return api ? send(*api, authorization) : RequestHandle();
            },
            [done](const ApiError &signedOut) { done(ApiResult<T>(signedOut)); });
    }

    ApiService &m_api;
    TokenStore &m_tokens;
};
