/*
 * Adds the signed-in user's authorization to ApiService calls, so that callers pass just the
 * request's own arguments, a context and a callback. Nearly all the request methods have the same
 * shape: withToken gets the context, the callback and a lambda, and the lambda receives the
 * service and the authorization text and makes the matching ApiService call. getRecommendations
 * takes another route, through TokenRunner::runOrGuest. Arguments are forwarded without checks,
 * and isSignedOut lets a callback tell a missing token from other errors.
 */
#include "platform/SignedInApi.h"

#include "base/AppContext.h"

SignedInApi SignedInApi::application()
{
    // Both pointers are dereferenced at once, so the application context must already have its
    // service and token store. The result refers to that service and does not own it.
    AppContext &app = AppContext::instance();
    return SignedInApi(*app.apiService(), *app.tokenStore());
}

bool SignedInApi::isSignedOut(const ApiError &error)
{
    // Both parts must match: another Caller error, or the same text under a different kind, gives
    // false. The text is compared exactly, so a missing token has to be reported with this very
    // constant and not a translated or extended copy.
    return error.kind == ApiError::Kind::Caller && error.message == TokenRunner::kNoTokenText;
}

RequestHandle SignedInApi::getUserInfo(QObject *context, ApiCallback<LoginResponse> done) const
{
    // done is copied, not moved, because withToken and the lambda both need it. The lambda holds
    // context and callback by value, so it does not depend on this method's parameters once the
    // method has returned.
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getUserInfo(authorization, context, done);
    });
}

RequestHandle SignedInApi::saveDevice(const QString &androidid, const QString &type, const QString &name,
    const QString &model, const QString &userid, QObject *context, ApiCallback<SaveDeviceResponse> done) const
{
    // The five strings have the same type, so a swapped pair would compile; keep them in the order
    // ApiService::saveDevice expects. They are captured as copies because the parameters are
    // references to the caller's strings.
    return withToken(context, done,
        [androidid, type, name, model, userid, context, done](ApiService &api, const QString &authorization) {
            return api.saveDevice(authorization, androidid, type, name, model, userid, context, done);
        });
}

RequestHandle SignedInApi::getDevices(QObject *context, ApiCallback<DeviceListResponse> done) const
{
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getDevices(authorization, context, done);
    });
}

RequestHandle SignedInApi::logoutDevice(qint64 id, QObject *context, ApiCallback<RegisterResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.logoutDevice(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::changeProfile(
    const QString &localFilePath, QObject *context, ApiCallback<ProfileChange> done) const
{
    // Just the path is captured, so the file is neither opened nor checked here, and a bad path
    // shows up no earlier than the service call.
    return withToken(context, done, [localFilePath, context, done](ApiService &api, const QString &authorization) {
        return api.changeProfile(authorization, localFilePath, context, done);
    });
}

RequestHandle SignedInApi::getFavoriteMovies(int page, QObject *context, ApiCallback<MovieResponse> done) const
{
    // page goes out unchanged, with no lower bound and no notion of a last page; the caller keeps
    // count.
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getFavoriteMovies(authorization, page, context, done);
    });
}

RequestHandle SignedInApi::getRecentMovies(int page, QObject *context, ApiCallback<MovieResponse> done) const
{
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getRecentMovies(authorization, page, context, done);
    });
}

RequestHandle SignedInApi::checkMovieFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.checkMovieFav(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::saveMovieFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.saveMovieFav(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::removeRecentMovie(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.removeRecentMovie(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getMovieLink(qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done) const
{
    // This and the HQ call deliver a MovieLinkResponse, so one callback type serves both; the two
    // download calls deliver a MovieDownloadLinkResponse and need a callback of their own.
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.getMovieLink(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getMovieHqLink(qint64 id, QObject *context, ApiCallback<MovieLinkResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.getMovieHqLink(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getMovieDownloadLink(
    qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.getMovieDownloadLink(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getMovieHqDownloadLink(
    qint64 id, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.getMovieHqDownloadLink(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getResumeMovie(qint64 movieId, QObject *context, ApiCallback<ResumeResponse> done) const
{
    return withToken(context, done, [movieId, context, done](ApiService &api, const QString &authorization) {
        return api.getResumeMovie(authorization, movieId, context, done);
    });
}

RequestHandle SignedInApi::saveResumeMovie(
    qint64 movieId, qint64 positionMinutes, QObject *context, ApiCallback<NoContent> done) const
{
    // The position is forwarded as a whole number with no conversion or range check, so the caller
    // converts from the player's own unit first. Success carries NoContent, which leaves the
    // callback no stored value to read back.
    return withToken(
        context, done, [movieId, positionMinutes, context, done](ApiService &api, const QString &authorization) {
            return api.saveResumeMovie(authorization, movieId, positionMinutes, context, done);
        });
}

RequestHandle SignedInApi::getFavoriteSeries(int page, QObject *context, ApiCallback<SeriesResponse> done) const
{
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getFavoriteSeries(authorization, page, context, done);
    });
}

RequestHandle SignedInApi::getRecentSeries(int page, QObject *context, ApiCallback<SeriesResponse> done) const
{
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getRecentSeries(authorization, page, context, done);
    });
}

RequestHandle SignedInApi::checkSeriesFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.checkSeriesFav(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::saveOrRemoveSeriesFav(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    // The call carries an id but no wanted state, so the caller cannot ask for saved or removed in
    // particular.
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.saveOrRemoveSeriesFav(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::removeRecentSeries(qint64 id, QObject *context, ApiCallback<SimpleResponse> done) const
{
    return withToken(context, done, [id, context, done](ApiService &api, const QString &authorization) {
        return api.removeRecentSeries(authorization, id, context, done);
    });
}

RequestHandle SignedInApi::getEpisodeMainServerList(
    qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done) const
{
    // Here the id names a series while the result is a list of episodes; an episode id has the
    // same qint64 type and would compile just as well.
    return withToken(context, done, [seriesId, context, done](ApiService &api, const QString &authorization) {
        return api.getEpisodeMainServerList(authorization, seriesId, context, done);
    });
}

RequestHandle SignedInApi::getRecentEpisodes(qint64 seriesId, QObject *context, ApiCallback<QList<Episode>> done) const
{
    return withToken(context, done, [seriesId, context, done](ApiService &api, const QString &authorization) {
        return api.getRecentEpisodes(authorization, seriesId, context, done);
    });
}

RequestHandle SignedInApi::getEpisodeLink(
    qint64 serieId, qint64 episodeId, QObject *context, ApiCallback<MovieLinkResponse> done) const
{
    // Both ids are qint64, so the compiler would not notice a swap: series first, episode second,
    // here and in the service call. The result is the same MovieLinkResponse that getMovieLink
    // delivers, so one callback can handle films and episodes alike.
    return withToken(context, done, [serieId, episodeId, context, done](ApiService &api, const QString &authorization) {
        return api.getEpisodeLink(authorization, serieId, episodeId, context, done);
    });
}

RequestHandle SignedInApi::getEpisodeDownloadLink(
    qint64 episodeId, QObject *context, ApiCallback<MovieDownloadLinkResponse> done) const
{
    // Needs the episode id alone, unlike getEpisodeLink, which also takes the series.
    return withToken(context, done, [episodeId, context, done](ApiService &api, const QString &authorization) {
        return api.getEpisodeDownloadLink(authorization, episodeId, context, done);
    });
}

RequestHandle SignedInApi::saveEpisodeRecentGetResume(
    qint64 episodeId, QObject *context, ApiCallback<ResumeResponse> done) const
{
    return withToken(context, done, [episodeId, context, done](ApiService &api, const QString &authorization) {
        return api.saveEpisodeRecentGetResume(authorization, episodeId, context, done);
    });
}

RequestHandle SignedInApi::saveResumeEpisode(
    qint64 episodeId, qint64 positionMinutes, QObject *context, ApiCallback<NoContent> done) const
{
    // Argument order matters, since both numbers are qint64: episode 7 at position 42 goes out as
    // 7, 42, and reversed it would be a valid call for episode 42.
    return withToken(
        context, done, [episodeId, positionMinutes, context, done](ApiService &api, const QString &authorization) {
            return api.saveResumeEpisode(authorization, episodeId, positionMinutes, context, done);
        });
}

RequestHandle SignedInApi::getFootballLiveLink(
    qint64 matchId, QObject *context, ApiCallback<QList<FootballLiveLink>> done) const
{
    return withToken(context, done, [matchId, context, done](ApiService &api, const QString &authorization) {
        return api.getFootballLiveLink(authorization, matchId, context, done);
    });
}

RequestHandle SignedInApi::getTvChannels(QObject *context, ApiCallback<QList<TvChannel>> done) const
{
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getTvChannels(authorization, context, done);
    });
}

RequestHandle SignedInApi::getRecommendations(
    const QString &prompt, const QString &type, QObject *context, ApiCallback<RecommendationResponse> done) const
{
    // Goes to the runner directly instead of through withToken, and runOrGuest is not given done,
    // so the callback is reached through the service call alone.
    return TokenRunner(m_tokens).runOrGuest(
        context, [api = QPointer<ApiService>(&m_api), prompt, type, context, done](const QString &authorization) {
            // The QPointer becomes null if the service is destroyed before the lambda runs; the
            // result is then an empty RequestHandle and done is not called.
            return api ? api->getRecommendations(authorization, prompt, type, context, done) : RequestHandle();
        });
}

RequestHandle SignedInApi::getGeminiMovieSummary(
    const QJsonObject &body, QObject *context, ApiCallback<GeminiSummaryResponse> done) const
{
    // body is captured by value; QJsonObject shares its data until one copy changes, so this is
    // cheap, and later edits by the caller do not reach the request.
    return withToken(context, done, [body, context, done](ApiService &api, const QString &authorization) {
        return api.getGeminiMovieSummary(authorization, body, context, done);
    });
}

RequestHandle SignedInApi::getRequestMovie(QObject *context, ApiCallback<QList<MovieRequest>> done) const
{
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getRequestMovie(authorization, context, done);
    });
}

RequestHandle SignedInApi::saveRequestMovie(const QString &movieName, const QString &year, const QString &language,
    QObject *context, ApiCallback<SimpleResponse> done) const
{
    // year is text like the other two, so it is not checked for being a number, and empty strings
    // pass through as well.
    return withToken(
        context, done, [movieName, year, language, context, done](ApiService &api, const QString &authorization) {
            return api.saveRequestMovie(authorization, movieName, year, language, context, done);
        });
}

RequestHandle SignedInApi::getMysteryBoxPrize(QObject *context, ApiCallback<MysteryBoxItem> done) const
{
    // Delivers a single item, while getMysteryBoxHistory wraps its reply in a response type of its
    // own.
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getMysteryBoxPrize(authorization, context, done);
    });
}

RequestHandle SignedInApi::getMysteryBoxHistory(QObject *context, ApiCallback<MysteryBoxHistoryResponse> done) const
{
    return withToken(context, done, [context, done](ApiService &api, const QString &authorization) {
        return api.getMysteryBoxHistory(authorization, context, done);
    });
}

RequestHandle SignedInApi::getStreamHistory(int page, QObject *context, ApiCallback<HistoryPage> done) const
{
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getStreamHistory(authorization, page, context, done);
    });
}

RequestHandle SignedInApi::getDownloadHistory(int page, QObject *context, ApiCallback<HistoryPage> done) const
{
    // Delivers the same HistoryPage type as getStreamHistory, so one callback can serve both
    // lists, but the caller must keep a separate page number for each.
    return withToken(context, done, [page, context, done](ApiService &api, const QString &authorization) {
        return api.getDownloadHistory(authorization, page, context, done);
    });
}
