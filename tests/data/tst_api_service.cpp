/*
 * Drives the API client against local HTTP servers and checks both the request that arrives and
 * the result handed back. A table built once at start holds, for each operation, a closure that
 * calls it, the request expected and a sample answer; one test walks that table row by row. The
 * other tests cover the user agent, error kinds, redirects, the lifetime of requests, large
 * answers, timeouts and uploads. Both servers, the signed-in user, the client and the service
 * object live for the whole run, so the user and the recorded requests are cleared before each
 * test row. Results arrive through the event loop, which is why each test waits for its outcome
 * before checking it.
 */
#include "account/CurrentUser.h"
#include "config/DeploymentSettings.h"
#include "data/remote/AnswerReader.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "data/remote/UserAgentInterceptor.h"
#include "support/FixtureServer.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Sample answers that satisfy each record's reader.
const QByteArray kMovie = R"({"id":1,"movietitle":"A","movieyear":"2024","image":"i"})";
// The samples build on one another by concatenation. Constants in one source file are initialised
// from top to bottom, so a sample must stand below those it contains.
const QByteArray kSeries = R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i"})";
const QByteArray kMoviePage = R"({"current_page":1,"data":[)" + kMovie + R"(],"last_page":3,"total":30})";
const QByteArray kSeriesPage = R"({"current_page":1,"data":[)" + kSeries + R"(],"last_page":1,"total":1})";
const QByteArray kUser = R"({"id":7,"username":"u","userid":"7","email":"u@x","plan":"p","profile_image":""})";
const QByteArray kLogin = R"({"success":true,"token":"t","user":)" + kUser + "}";
const QByteArray kStatus = R"({"success":true,"message":"ok"})";
const QByteArray kLink = R"({"success":true,"vstream":"x"})";
const QByteArray kDownload = R"({"success":true,"vdownload2":"x"})";
// The message is a number here, where kStatus has text: the resume operations read a position from
// it, so the two samples cannot stand in for each other.
const QByteArray kResume = R"({"success":true,"message":12})";
const QByteArray kEpisodes = R"([{"id":3,"episodename":"E1"}])";
const QByteArray kReplays
    = R"([{"id":1,"home":"h","away":"a","hflag":"","aflag":"","date":"01-01-2025","time":"","hscore":"1","ascore":"0","league":"L","stream":null}])";
const QByteArray kHighlights
    = R"([{"id":1,"home":"h","away":"a","hflag":"","aflag":"","date":"01-01-2025","time":"","hscore":"1","ascore":"0","league":"L","hstream":"x"}])";
// The id is given as text although the other records use numbers, so the history reader has to
// accept that form.
const QByteArray kHistory = R"({"data":[{"title":"t","id":"5"}],"current_page":1,"last_page":2,"total":3})";

// What one call produced.
struct Outcome
{
    // Kept apart from ok so that a wait can end on failure as well as on success.
    bool finished = false;
    bool ok = false;
    ApiError error;

    template <typename T> ApiCallback<T> sink()
    {
        // The callback writes through `this`, so an Outcome must stay where it is and outlive the
        // request. It keeps whether the answer could be read and, on failure, the error; the value
        // read is dropped, since the table test is about the request and a successful reading.
        return [this](ApiResult<T> r) {
            finished = true;
            ok = r.ok();
            if (!r)
                error = r.error();
        };
    }
};

using Pairs = QList<std::pair<QString, QString>>;
// Decides how often a row runs: Yes means once with a token and once without, No means once
// without.
enum class Auth { No, Yes };
// Selects which body check the table test makes, and so which of form and json in the row is
// looked at.
enum class Body { None, Form, Json, Multipart };

// Rows fill this struct by position, so the order of the members is part of the table's format.
// Moving or inserting a member shifts the meaning of every row after that point.
struct OperationCase
{
    // Serves as the name of the data row, and the table test also looks for "getRelatedMovies"
    // here to add a check on escaping.
    QString name;
    // Calls the operation with `authorization` (ignored by operations without Auth).
    std::function<RequestHandle(ApiService &, const QString &authorization, QObject *, Outcome &)> invoke;
    QString method;
    // Written decoded and without the "/api" that the service's base address adds: "/login" is
    // expected at the server as "/api/login".
    QString path; // on the service host; "replay:" + path for the replay host
    // Compared after decoding and in order. The search row's "a&b c/ဂ" therefore has to arrive as
    // one value, which fails if its ampersand is sent unescaped and splits the pair.
    Pairs query;
    Auth auth;
    Body body;
    // Order counts here too, because the pairs are compared as a list. Numbers passed to an
    // operation, such as the id 42, are expected as text.
    Pairs form; // Body::Form
    QByteArray json; // Body::Json, compact
    // Must satisfy the reader of the row's result type, or the call fails although the request was
    // right. The NoContent rows serve an empty body or "not json at all" and still have to
    // succeed, which shows that those operations do not read the body.
    QByteArray answer;
};

// Makes the closure for a row. The body refers to the parameters by their short names a, auth, c
// and o, so these names belong to the macro's contract. Commas in the body have to stay inside its
// parentheses, or the preprocessor takes them as separators between arguments. The closure
// captures nothing, so a row that needs outside data has to write its lambda in full.
#define OP(body)                                                                                                       \
    [](ApiService &a, const QString &auth, QObject *c, Outcome &o) {                                                   \
        Q_UNUSED(auth)                                                                                                 \
        return body;                                                                                                   \
    }

// Returns the fixed rows followed by one generated row for each paged list. Adding an operation to
// the API means adding a row here; the tests pick it up from the table without further change.
QList<OperationCase> operationTable(const QString &uploadPath)
{
    // Page 3 differs from the current_page of 1 in the sample pages, and the closures pass the
    // same 3, so a call that dropped its argument or always sent the first page would not match.
    const Pairs page3 { { "page", "3" } };
    // Some arguments are chosen for their characters. The password "p w&x" contains a blank and an
    // ampersand, and a form that did not escape them would decode to other pairs. The genre "Sci
    // Fi/ဇာတ်" holds a slash that must not become a path separator. In getEpisodeLink the series
    // id 9 and the episode id 31 differ, so swapped arguments show.
    QList<OperationCase> t {
        { "login", OP(a.login("a@b.c", "p w&x", c, o.sink<LoginResponse>())), "POST", "/login", {}, Auth::No,
            Body::Form, { { "email", "a@b.c" }, { "password", "p w&x" } }, {}, kLogin },
        { "register", OP(a.registerUser("N", "a@b.c", "pw", c, o.sink<RegisterResponse>())), "POST", "/pro/register",
            {}, Auth::No, Body::Form, { { "name", "N" }, { "email", "a@b.c" }, { "password", "pw" } }, {}, kStatus },
        { "getUserInfo", OP(a.getUserInfo(auth, c, o.sink<LoginResponse>())), "POST", "/get/userinfo", {}, Auth::Yes,
            Body::None, {}, {}, kLogin },
        { "saveDevice",
            OP(a.saveDevice(auth, "HW-1", "mac", "My Mac", "Mac14,2", "7", c, o.sink<SaveDeviceResponse>())), "POST",
            "/pro/v2/saveDevice", {}, Auth::Yes, Body::Form,
            { { "androidid", "HW-1" }, { "type", "mac" }, { "name", "My Mac" }, { "model", "Mac14,2" },
                { "userid", "7" } },
            {}, R"({"result":"ok","message":"m"})" },
        { "getDevices", OP(a.getDevices(auth, c, o.sink<DeviceListResponse>())), "POST", "/pro/getDevices", {},
            Auth::Yes, Body::None, {}, {}, R"({"bind":"2025-01-01","devices":[{"id":1,"type":"mac"},null]})" },
        { "logoutDevice", OP(a.logoutDevice(auth, 42, c, o.sink<RegisterResponse>())), "POST", "/pro/logoutDevices", {},
            Auth::Yes, Body::Form, { { "id", "42" } }, {}, kStatus },
        { "changeProfile",
            [uploadPath](ApiService &a, const QString &auth, QObject *c, Outcome &o) {
                // Written without OP because the path has to be captured. It is captured by copy,
                // since the closure stays in the table after this function has returned.
                return a.changeProfile(auth, uploadPath, c, o.sink<ProfileChange>());
            },
            "POST", "/pro/upload/profile", {}, Auth::Yes, Body::Multipart, {}, {},
            R"({"success":true,"message":"m","profile_image":"p"})" },
        { "checkMacUpdate", OP(a.checkMacUpdate(c, o.sink<MacUpdate>())), "GET", "/v2/get/mac/update", {}, Auth::No,
            Body::None, {}, {}, R"({"macversion":"2.1.0","macdl":"d","macstatus":"s","macforce":1.0,"macshow":1})" },
        { "logError", OP(a.logError(QJsonObject { { "error", "boom" }, { "user_id", 7 } }, c, o.sink<NoContent>())),
            "POST", "/log-error", {}, Auth::No, Body::Json, {}, R"({"error":"boom","user_id":7})", "" },
        { "getTutorials", OP(a.getTutorials(c, o.sink<QList<TutorialBanner>>())), "GET", "/v2/new/get/tutorial", {},
            Auth::No, Body::None, {}, {}, R"([{"id":1,"images":"i","title":"t","link":"l"}])" },
        { "getEditorCollections", OP(a.getEditorCollections(c, o.sink<QList<EditorCollection>>())), "GET",
            "/get/collection", {}, Auth::No, Body::None, {}, {},
            R"([{"id":1,"title":"t","tv":[{"id":1,"editor_id":1,"movies":)" + kMovie + "}]}]" },

        { "searchMovies", OP(a.searchMovies("a&b c/ဂ", 2, c, o.sink<MovieResponse>())), "GET", "/get/search/movies",
            { { "query", "a&b c/ဂ" }, { "page", "2" } }, Auth::No, Body::None, {}, {}, kMoviePage },
        { "getTodayPopularMovies", OP(a.getTodayPopularMovies(3, c, o.sink<QList<Movie>>())), "POST",
            "/movies/popular/today", page3, Auth::No, Body::None, {}, {}, "[" + kMovie + "]" },
        { "getWeeklyPopularMovies", OP(a.getWeeklyPopularMovies(3, c, o.sink<QList<Movie>>())), "POST",
            "/movies/popular/weekly", page3, Auth::No, Body::None, {}, {}, "[" + kMovie + "]" },
        { "getMonthlyPopularMovies", OP(a.getMonthlyPopularMovies(3, c, o.sink<QList<Movie>>())), "POST",
            "/movies/popular/monthly", page3, Auth::No, Body::None, {}, {}, "[" + kMovie + "]" },
        { "getOscarMovies", OP(a.getOscarMovies(c, o.sink<QList<Movie>>())), "GET", "/get/movies/oscar", {}, Auth::No,
            Body::None, {}, {}, "[]" },
        { "getMovieDetail", OP(a.getMovieDetail(123, c, o.sink<Movie>())), "GET", "/get/mobile/single/movie/123", {},
            Auth::No, Body::None, {}, {}, kMovie },
        { "getRelatedMovies", OP(a.getRelatedMovies("Sci Fi/ဇာတ်", c, o.sink<QList<Movie>>())), "GET",
            "/get/mobile/related/movie/Sci Fi/ဇာတ်", {}, Auth::No, Body::None, {}, {}, "[" + kMovie + "]" },
        { "getFavoriteMovies", OP(a.getFavoriteMovies(auth, 3, c, o.sink<MovieResponse>())), "POST", "/get/fav/movies",
            page3, Auth::Yes, Body::None, {}, {}, kMoviePage },
        { "getRecentMovies", OP(a.getRecentMovies(auth, 3, c, o.sink<MovieResponse>())), "POST", "/get/recent/movies",
            page3, Auth::Yes, Body::None, {}, {}, kMoviePage },
        { "checkMovieFav", OP(a.checkMovieFav(auth, 5, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/movies/checkFav", {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kStatus },
        { "saveMovieFav", OP(a.saveMovieFav(auth, 5, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/movies/saveOrRemoveFav", {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kStatus },
        { "removeRecentMovie", OP(a.removeRecentMovie(auth, 5, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/remove/recent_movie", {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kStatus },
        { "getMovieLink", OP(a.getMovieLink(auth, 5, c, o.sink<MovieLinkResponse>())), "POST", "/get/movie/link", {},
            Auth::Yes, Body::Form, { { "id", "5" } }, {}, kLink },
        { "getMovieHqLink", OP(a.getMovieHqLink(auth, 5, c, o.sink<MovieLinkResponse>())), "POST", "/get/movie/hq/link",
            {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kLink },
        { "getMovieDownloadLink", OP(a.getMovieDownloadLink(auth, 5, c, o.sink<MovieDownloadLinkResponse>())), "POST",
            "/get/movie/download/link", {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kDownload },
        { "getMovieHqDownloadLink", OP(a.getMovieHqDownloadLink(auth, 5, c, o.sink<MovieDownloadLinkResponse>())),
            "POST", "/get/movie/hq/download/link", {}, Auth::Yes, Body::Form, { { "id", "5" } }, {}, kDownload },
        { "getResumeMovie", OP(a.getResumeMovie(auth, 5, c, o.sink<ResumeResponse>())), "POST",
            "/pro/mobile/get/movie/resume", {}, Auth::Yes, Body::Form, { { "movie_id", "5" } }, {}, kResume },
        { "saveResumeMovie", OP(a.saveResumeMovie(auth, 5, 17, c, o.sink<NoContent>())), "POST",
            "/pro/mobile/save/movie/resume", {}, Auth::Yes, Body::Form, { { "movie_id", "5" }, { "position", "17" } },
            {}, "not json at all" },

        { "searchSeries", OP(a.searchSeries("q", 1, c, o.sink<SeriesResponse>())), "GET", "/get/search/series",
            { { "query", "q" }, { "page", "1" } }, Auth::No, Body::None, {}, {}, kSeriesPage },
        { "getTodayPopularSeries", OP(a.getTodayPopularSeries(3, c, o.sink<QList<Series>>())), "POST",
            "/series/popular/today", page3, Auth::No, Body::None, {}, {}, "[" + kSeries + "]" },
        { "getWeeklyPopularSeries", OP(a.getWeeklyPopularSeries(3, c, o.sink<QList<Series>>())), "POST",
            "/series/popular/weekly", page3, Auth::No, Body::None, {}, {}, "[" + kSeries + "]" },
        { "getMonthlyPopularSeries", OP(a.getMonthlyPopularSeries(3, c, o.sink<QList<Series>>())), "POST",
            "/series/popular/monthly", page3, Auth::No, Body::None, {}, {}, "[" + kSeries + "]" },
        { "getSeriesDetail", OP(a.getSeriesDetail(9, c, o.sink<Series>())), "GET", "/get/mobile/single/series/9", {},
            Auth::No, Body::None, {}, {}, kSeries },
        { "getRelatedSeries", OP(a.getRelatedSeries(9, c, o.sink<QList<Series>>())), "GET",
            "/get/mobile/related/series/9", {}, Auth::No, Body::None, {}, {}, "[" + kSeries + "]" },
        { "getFavoriteSeries", OP(a.getFavoriteSeries(auth, 3, c, o.sink<SeriesResponse>())), "POST", "/get/fav/series",
            page3, Auth::Yes, Body::None, {}, {}, kSeriesPage },
        { "getRecentSeries", OP(a.getRecentSeries(auth, 3, c, o.sink<SeriesResponse>())), "POST", "/get/recent/series",
            page3, Auth::Yes, Body::None, {}, {}, kSeriesPage },
        { "checkSeriesFav", OP(a.checkSeriesFav(auth, 9, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/series/checkFav", {}, Auth::Yes, Body::Form, { { "id", "9" } }, {}, kStatus },
        { "saveOrRemoveSeriesFav", OP(a.saveOrRemoveSeriesFav(auth, 9, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/series/saveOrRemoveFav", {}, Auth::Yes, Body::Form, { { "id", "9" } }, {}, kStatus },
        { "removeRecentSeries", OP(a.removeRecentSeries(auth, 9, c, o.sink<SimpleResponse>())), "POST",
            "/pro/mobile/remove/recent_series", {}, Auth::Yes, Body::Form, { { "id", "9" } }, {}, kStatus },
        { "getEpisodeMainServerList", OP(a.getEpisodeMainServerList(auth, 9, c, o.sink<QList<Episode>>())), "POST",
            "/get/tv/main/episode/list", {}, Auth::Yes, Body::Form, { { "id", "9" } }, {}, kEpisodes },
        { "getRecentEpisodes", OP(a.getRecentEpisodes(auth, 9, c, o.sink<QList<Episode>>())), "POST",
            "/pro/mobile/get/recent/episodes", {}, Auth::Yes, Body::Form, { { "id", "9" } }, {}, kEpisodes },
        { "getEpisodeLink", OP(a.getEpisodeLink(auth, 9, 31, c, o.sink<MovieLinkResponse>())), "POST",
            "/get/episode/link", {}, Auth::Yes, Body::Form, { { "serie_id", "9" }, { "episode_id", "31" } }, {},
            kLink },
        { "getEpisodeDownloadLink", OP(a.getEpisodeDownloadLink(auth, 31, c, o.sink<MovieDownloadLinkResponse>())),
            "POST", "/get/episode/download/link", {}, Auth::Yes, Body::Form, { { "id", "31" } }, {}, kDownload },
        { "saveEpisodeRecentGetResume", OP(a.saveEpisodeRecentGetResume(auth, 31, c, o.sink<ResumeResponse>())), "POST",
            "/tv/save/episode/recent", {}, Auth::Yes, Body::Form, { { "episode_id", "31" } }, {}, kResume },
        { "saveResumeEpisode", OP(a.saveResumeEpisode(auth, 31, 4, c, o.sink<NoContent>())), "POST",
            "/pro/mobile/save/episode/resume", {}, Auth::Yes, Body::Form,
            { { "episode_id", "31" }, { "position", "4" } }, {}, "" },

        { "getMediaByActor", OP(a.getMediaByActor("Tom Hanks", 2, 4, c, o.sink<ActorMediaResponse>())), "GET",
            "/get/media/by-actor", { { "name", "Tom Hanks" }, { "moviesPage", "2" }, { "seriesPage", "4" } }, Auth::No,
            Body::None, {}, {}, R"({"movies":)" + kMoviePage + R"(,"series":)" + kSeriesPage + "}" },
        { "getFootballMatches", OP(a.getFootballMatches(c, o.sink<QList<FootballMatch>>())), "GET", "/get/football", {},
            Auth::No, Body::None, {}, {},
            R"([{"id":1,"op":"a","op2":"b","flag":"f","flag2":"g","date":"07-06-2025","time":"20:00","league":"L"}])" },
        { "getFootballLiveLink", OP(a.getFootballLiveLink(auth, 77, c, o.sink<QList<FootballLiveLink>>())), "POST",
            "/get/football/live", {}, Auth::Yes, Body::Form, { { "id", "77" } }, {},
            R"([{"quality":"q","link":"l","success":true}])" },
        { "getFootballReplay", OP(a.getFootballReplay(c, o.sink<QList<FootballReplay>>())), "GET",
            "replay:/api/vela/get/hightlight/all", {}, Auth::No, Body::None, {}, {}, kReplays },
        { "getFootballHighLight", OP(a.getFootballHighLight(c, o.sink<QList<FootballHighlight>>())), "GET",
            "replay:/api/vela/get/new/hightlight/all", {}, Auth::No, Body::None, {}, {}, kHighlights },
        { "getTvChannels", OP(a.getTvChannels(auth, c, o.sink<QList<TvChannel>>())), "GET", "/pro/get/tvchannel", {},
            Auth::Yes, Body::None, {}, {}, R"([{"id":1,"channelname":"c","poster":"p","premium":0,"link":"l"}])" },
        { "getRecommendations", OP(a.getRecommendations(auth, "funny", "movies", c, o.sink<RecommendationResponse>())),
            "POST", "/gemini/v2/recommendations", {}, Auth::Yes, Body::Form,
            { { "prompt", "funny" }, { "type", "movies" } }, {},
            R"({"success":true,"summary":"s","movies":[)" + kMovie + R"(],"series":[]})" },
        { "getSupportAssistantResponse", OP(a.getSupportAssistantResponse("help?", c, o.sink<SupportAiResponse>())),
            "POST", "/gemini/support", {}, Auth::No, Body::Form, { { "prompt", "help?" } }, {},
            R"({"success":true,"reply":"r"})" },
        { "getGeminiMovieSummary",
            OP(a.getGeminiMovieSummary(auth, QJsonObject { { "prompt", "sum" } }, c, o.sink<GeminiSummaryResponse>())),
            "POST", "/gemini/v2/movie-summary", {}, Auth::Yes, Body::Json, {}, R"({"prompt":"sum"})",
            R"({"summary":"s"})" },
        { "getRequestMovie", OP(a.getRequestMovie(auth, c, o.sink<QList<MovieRequest>>())), "GET", "/get/movie-request",
            {}, Auth::Yes, Body::None, {}, {}, R"([{"id":1,"movie_name":"m","status":"pending"}])" },
        { "saveRequestMovie", OP(a.saveRequestMovie(auth, "Dune", "2024", "English", c, o.sink<SimpleResponse>())),
            "POST", "/save/movie-request", {}, Auth::Yes, Body::Form,
            { { "movie_name", "Dune" }, { "year", "2024" }, { "language", "English" } }, {}, kStatus },
        { "getMysteryBoxPrize", OP(a.getMysteryBoxPrize(auth, c, o.sink<MysteryBoxItem>())), "POST", "/get/mystery-box",
            {}, Auth::Yes, Body::None, {}, {}, R"({"success":false,"message":"m","remaining":0})" },
        { "getMysteryBoxHistory", OP(a.getMysteryBoxHistory(auth, c, o.sink<MysteryBoxHistoryResponse>())), "POST",
            "/get/history/mystery-box", {}, Auth::Yes, Body::None, {}, {},
            R"({"success":true,"remaining":0,"data":[]})" },
        { "streamHistory", OP(a.getStreamHistory(auth, 2, c, o.sink<HistoryPage>())), "POST", "/get/stream/history", {},
            Auth::Yes, Body::Json, {}, R"({"page":2})", kHistory },
        { "downloadHistory", OP(a.getDownloadHistory(auth, 2, c, o.sink<HistoryPage>())), "POST",
            "/get/download/history", {}, Auth::Yes, Body::Json, {}, R"({"page":2})", kHistory },
    };

    // The paged list families: GET, query `page`, no Auth.
    using MoviePage = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<MovieResponse>);
    // Holds just the end of each path; "/get/mobile/" is put in front when the row is made, so
    // "movies/4k" becomes "/get/mobile/movies/4k". The member pointer type fixes the signature, so
    // a method with other parameters cannot be listed here.
    const QList<std::tuple<QString, MoviePage, QString>> movieLists {
        { "getMovies", &ApiService::getMovies, "movies/all" },
        { "get4kMovies", &ApiService::get4kMovies, "movies/4k" },
        { "getHQMovies", &ApiService::getHQMovies, "movies/hq" },
        { "getRecommendMovies", &ApiService::getRecommendMovies, "movies/recommend" },
        { "get2025Movies", &ApiService::get2025Movies, "movies/2025" },
        { "get2024Movies", &ApiService::get2024Movies, "movies/2024" },
        { "getActionMovies", &ApiService::getActionMovies, "movies/action" },
        { "getComedyMovies", &ApiService::getComedyMovies, "movies/comedy" },
        { "getHorrorMovies", &ApiService::getHorrorMovies, "movies/horror" },
        { "getFantasyMovies", &ApiService::getFantasyMovies, "movies/fantasy" },
        { "getCrimeMovies", &ApiService::getCrimeMovies, "movies/crime" },
        { "getEnglishMovies", &ApiService::getEnglishMovies, "movies/english" },
        { "getKoreaMovies", &ApiService::getKoreaMovies, "movies/korea" },
        { "getChinaMovies", &ApiService::getChinaMovies, "movies/china" },
        { "getIndiaMovies", &ApiService::getIndiaMovies, "movies/india" },
        { "getThaiMovies", &ApiService::getThaiMovies, "movies/thai" },
        { "getJapanMovies", &ApiService::getJapanMovies, "movies/japan" },
        { "getIndoMovies", &ApiService::getIndoMovies, "movies/indo" },
        { "getMalayMovies", &ApiService::getMalayMovies, "movies/malay" },
        { "getPhippinesMovies", &ApiService::getPhippinesMovies, "movies/philippines" },
        { "getAnimationMovies", &ApiService::getAnimationMovies, "movies/animation" },
        { "getCustomAudioMovie", &ApiService::getCustomAudioMovie, "custom/audio" },
    };
    // These operations differ in method and path alone, so one loop gives them the same query,
    // sample answer and expectations.
    for (const auto &[name, op, tail] : movieLists) {
        t.append({ name,
            [op](ApiService &a, const QString &, QObject *c, Outcome &o) {
                // Calls through the member pointer captured by copy; the tuple in the list is gone
                // by the time the row is run. The literal 3 has to agree with page3 in the same
                // row.
                return (a.*op)(3, c, o.sink<MovieResponse>());
            },
            "GET", "/get/mobile/" + tail, page3, Auth::No, Body::None, {}, {}, kMoviePage });
    }
    using SeriesPage = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<SeriesResponse>);
    // Holds whole paths, unlike the movie list, because getVarietyShows lives at
    // "/get/series/variety", outside the common "/get/mobile/" prefix.
    const QList<std::tuple<QString, SeriesPage, QString>> seriesLists {
        { "getSeries", &ApiService::getSeries, "/get/mobile/series/all" },
        { "getNewEpisodes", &ApiService::getNewEpisodes, "/get/mobile/series/new_episodes" },
        { "getOngoingSeries", &ApiService::getOngoingSeries, "/get/mobile/series/ongoing" },
        { "getNewSeasonSeries", &ApiService::getNewSeasonSeries, "/get/mobile/series/new_season" },
        { "getKoreaSeries", &ApiService::getKoreaSeries, "/get/mobile/series/korea" },
        { "getEnglishSeries", &ApiService::getEnglishSeries, "/get/mobile/series/english" },
        { "getChineseSeries", &ApiService::getChineseSeries, "/get/mobile/series/chinese" },
        { "getIndiaSeries", &ApiService::getIndiaSeries, "/get/mobile/series/india" },
        { "getThaiSeries", &ApiService::getThaiSeries, "/get/mobile/series/thai" },
        { "getDramaSeries", &ApiService::getDramaSeries, "/get/mobile/series/drama" },
        { "getComedySeries", &ApiService::getComedySeries, "/get/mobile/series/comedy" },
        { "getActionSeries", &ApiService::getActionSeries, "/get/mobile/series/action" },
        { "getCrimeSeries", &ApiService::getCrimeSeries, "/get/mobile/series/crime" },
        { "getHorrorSeries", &ApiService::getHorrorSeries, "/get/mobile/series/horror" },
        { "getFantasySeries", &ApiService::getFantasySeries, "/get/mobile/series/fantasy" },
        { "getAnimeSeries", &ApiService::getAnimeSeries, "/get/mobile/series/anime" },
        { "getVarietyShows", &ApiService::getVarietyShows, "/get/series/variety" },
    };
    for (const auto &[name, op, path] : seriesLists) {
        t.append({ name,
            [op](ApiService &a, const QString &, QObject *c, Outcome &o) {
                // The same scheme as for movies, with a result type of its own: the sink must
                // match SeriesResponse or the member pointer cannot be called with it.
                return (a.*op)(3, c, o.sink<SeriesResponse>());
            },
            "GET", path, page3, Auth::No, Body::None, {}, {}, kSeriesPage });
    }
    return t;
}

// Turns a query into a list of decoded pairs that compares directly with the table. A list keeps
// the order and any repeated key, both of which a map would lose, so a parameter sent twice is
// noticed.
Pairs decodedPairs(const QUrlQuery &query)
{
    Pairs out;
    for (const auto &[k, v] : query.queryItems(QUrl::FullyDecoded))
        out.append({ k, v });
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared: initTestCase() once at the start, and
// init() before each test function and each of its data rows. A slot ending in _data fills the
// rows for the test of the same name. The members below are therefore shared by all tests, and a
// test that changes more than init() resets has to restore it itself.
class TestApiService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void operations_data();
    void operations();
    void userAgentFollowsTheSignedInUser();
    void failuresKeepTheirKind_data();
    void failuresKeepTheirKind();
    void connectionRefusedIsAConnectionError();
    void redirectsStayWithinTheOrigin_data();
    void redirectsStayWithinTheOrigin();
    void answerAfterTheCallerIsGoneIsDropped();
    void handleEndsItsRequest();
    void largeAnswersAreReadAside();
    void silenceEndsARequest_data();
    void silenceEndsARequest();
    void unreadableUploadFailsBeforeSending();

private:
    using Call = std::function<RequestHandle(ApiService &, QObject *, Outcome &)>;
    void run(const Call &call, Outcome &outcome);

    // Members are destroyed in reverse order, so the service object goes first, then the client it
    // was built on, then the user and last the servers. Keep this order when adding members.
    std::unique_ptr<FixtureServer> m_service;
    std::unique_ptr<FixtureServer> m_replay;
    // Kept after the setup because some tests build a client of their own from it, and the user
    // agent test encrypts with its key.
    DeploymentSettings m_settings;
    std::unique_ptr<CurrentUser> m_users;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<ApiService> m_api;
    // Removes the directory and the upload file in it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_uploadPath;
    // Filled once and then only read. Data rows refer to it by index, so it must not be reordered
    // once they have been made.
    QList<OperationCase> m_table;
};

// The order matters: the servers must exist before the settings can hold their addresses, the
// settings before the client and the service are built from them, and the upload file's path
// before the table that captures it.
void TestApiService::initTestCase()
{
    TestEnvironment::isolate();
    // The user agent contains this version, so the expected header texts repeat "2.3.1".
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
    m_service = std::make_unique<FixtureServer>();
    m_replay = std::make_unique<FixtureServer>();
    // The base address carries the path "/api", while the replay host below is set without one.
    // That is why the table test adds the prefix for service rows only.
    m_settings = TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString());
    m_settings.replayHost = m_replay->url();
    m_users = std::make_unique<CurrentUser>(nullptr);
    m_client = std::make_unique<HttpClient>(m_settings.serviceBaseUrl);
    // The interceptor gets a supplier, not a fixed user. A later setUser() or clear() thus shows
    // in the next request without the client being rebuilt, which the user agent test relies on.
    m_client->addInterceptor(UserAgentInterceptor(m_users->userAgentSupplier(), m_settings));
    m_api = std::make_unique<ApiService>(*m_client, m_settings.replayHost);

    QVERIFY(m_dir.isValid());
    // The blank in the name is deliberate test input: the multipart part has to carry the file
    // name with it intact.
    m_uploadPath = m_dir.filePath(QStringLiteral("my avatar.png"));
    QFile upload(m_uploadPath);
    QVERIFY(upload.open(QIODevice::WriteOnly));
    upload.write(QByteArray("\x89PNG\r\n\x1a\n-not-really-a-picture-", 29));
    // Closing writes the buffered bytes to disk, so that the upload, which opens the file by its
    // path, finds all of them.
    upload.close();
    m_table = operationTable(m_uploadPath);
}

// Signs the user out, which is what makes the guest user agent the expected one, and empties both
// request logs, so that a count of 0 or 1 refers to the current row alone.
void TestApiService::init()
{
    m_users->clear();
    m_service->clearRequests();
    m_replay->clearRequests();
}

// Makes one call on the shared service object and runs the event loop until the outcome is in. The
// handle is kept in a variable because destroying it would end the request before an answer came.
// On leaving, the handle goes first and the context after it, so no callback can reach the outcome
// later. A timeout leaves this function only, so callers have to check the outcome themselves.
void TestApiService::run(const Call &call, Outcome &outcome)
{
    QObject context;
    const RequestHandle request = call(*m_api, &context, outcome);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 20000);
}

void TestApiService::operations_data()
{
    QTest::addColumn<int>("row");
    // A row carries just its index, which keeps the struct and its closures out of Qt Test's
    // columns. The table is ready by now because initTestCase() runs before any _data slot.
    for (int i = 0; i < m_table.size(); ++i)
        QTest::newRow(qPrintable(m_table[i].name)) << i;
}

// Every operation: method, path, query, headers and body as the service expects them, and
// the sample answer read into the operation's result. Operations with Auth are run twice:
// with a token (header sent as given) and without (no header at all).
void TestApiService::operations()
{
    QFETCH(int, row);
    const OperationCase &op = m_table[row];
    const bool onReplayHost = op.path.startsWith(QLatin1String("replay:"));
    FixtureServer &server = onReplayHost ? *m_replay : *m_service;
    // "replay:" has 7 characters, so mid(7) leaves the plain path:
    // "replay:/api/vela/get/hightlight/all" becomes "/api/vela/get/hightlight/all".
    const QString serverPath = onReplayHost ? op.path.mid(7) : QStringLiteral("/api") + op.path;
    // The answer has to be in place before the call, since the server replies as soon as the
    // request arrives.
    server.answer(serverPath, op.answer);

    // The empty text stands for "signed out". For rows without Auth it is passed too, but their
    // closures ignore it.
    const QStringList authorizations = op.auth == Auth::Yes ? QStringList { "Bearer tok-123", "" } : QStringList { "" };
    for (const QString &authorization : authorizations) {
        // The second pass goes to the same server, so without clearing the count would be 2.
        server.clearRequests();
        Outcome outcome;
        // Capturing by reference is enough, as run() returns only after the closure has been
        // called.
        run([&](ApiService &a, QObject *c, Outcome &o) { return op.invoke(a, authorization, c, o); }, outcome);
        QVERIFY2(outcome.ok, qPrintable(outcome.error.toString()));
        // Exactly one request: neither a repeat nor an extra call may slip in beside the one the
        // row describes.
        QCOMPARE(server.requestCount(), 1);

        const FixtureServer::Request r = server.lastRequest();
        QCOMPARE(r.method, op.method);
        QCOMPARE(r.path, serverPath);
        // The path compared above is decoded, and there an escaped slash looks the same as a real
        // one. Only the raw target shows that "Sci Fi/" was sent as "Sci%20Fi%2F" and so stayed
        // within one segment.
        if (op.name == QLatin1String("getRelatedMovies")) // one segment: blanks and "/" escaped
            QVERIFY2(r.target.contains(QLatin1String("/movie/Sci%20Fi%2F")), qPrintable(r.target));
        QCOMPARE(decodedPairs(r.query), op.query);
        // Sent with every operation, with or without a token. It names the guest because init()
        // has signed the user out; passing an authorization does not change the user.
        QCOMPARE(r.header("User-Agent"), QStringLiteral("Zentri Movie/2.3.1 (Mac) User/guest@zentri.local Plan/Guest"));
        QCOMPARE(r.hasHeader("Authorization"), !authorization.isEmpty());
        if (!authorization.isEmpty())
            QCOMPARE(r.header("Authorization"), authorization);

        // Each kind of body has its own proof. A case added to Body needs a branch here, or its
        // rows would pass without their body being looked at.
        switch (op.body) {
        case Body::None:
            // Applies to POST operations too: those without parameters have to send nothing, and
            // no empty form parts either.
            QVERIFY(r.body.isEmpty());
            QVERIFY(r.parts.isEmpty());
            break;
        case Body::Form:
            QCOMPARE(r.header("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"));
            QCOMPARE(decodedPairs(r.form()), op.form);
            break;
        case Body::Json:
            QCOMPARE(r.header("Content-Type"), QStringLiteral("application/json"));
            // Comparing parsed documents ignores blanks and the order of the members, neither of
            // which means anything in JSON.
            QCOMPARE(QJsonDocument::fromJson(r.body), QJsonDocument::fromJson(op.json));
            break;
        case Body::Multipart: {
            QVERIFY(r.header("Content-Type").startsWith(QLatin1String("multipart/form-data")));
            // One part, called "profile", under the bare file name: the directory of the local
            // path must not be sent.
            QCOMPARE(r.parts.size(), 1);
            QCOMPARE(r.parts[0].name, QStringLiteral("profile"));
            QCOMPARE(r.parts[0].fileName, QStringLiteral("my avatar.png"));
            QFile upload(m_uploadPath);
            QVERIFY(upload.open(QIODevice::ReadOnly));
            // Compared with the file as it is on disk now, so the bytes written in the setup need
            // not be repeated here.
            QCOMPARE(r.parts[0].content, upload.readAll());
            break;
        }
        }
    }
    // Nothing went to the other host.
    QCOMPARE((onReplayHost ? *m_service : *m_replay).requestCount(), 0);
}

void TestApiService::userAgentFollowsTheSignedInUser()
{
    m_service->answer(QStringLiteral("/api/get/movies/oscar"), "[]");
    // Sends a real request and returns the header the server saw, so the test covers the whole way
    // from the current user through the client's interceptor. The operation is one that takes no
    // token, which shows that the header does not depend on authorization.
    auto lastUserAgent = [this] {
        Outcome outcome;
        run([](ApiService &a, QObject *c, Outcome &o) { return a.getOscarMovies(c, o.sink<QList<Movie>>()); }, outcome);
        return m_service->lastRequest().header("User-Agent");
    };
    // The plan is stored encrypted and the header shows it in clear. The 7 in the plain text is
    // the length of "Premium". The key must be the one in the settings that the interceptor was
    // given, or the plan would not decipher.
    const QString plan = OpenSslCipher::envelope("s:7:\"Premium\";", m_settings.decryptKey);
    // Without this check, a failed encryption would appear further down as a wrong header.
    QVERIFY(!plan.isEmpty());

    User user;
    user.email = QStringLiteral("me@example.com");
    user.plan = plan;
    m_users->setUser(user);
    QCOMPARE(lastUserAgent(), QStringLiteral("Zentri Movie/2.3.1 (Mac) User/me@example.com Plan/Premium"));
    // The value for the player comes from the same user and settings, but writes the platform as
    // "MAC" where service requests have "Mac". It is asked for directly, since no service request
    // carries it.
    QCOMPARE(UserAgentInterceptor(m_users->userAgentSupplier(), m_settings).value(UserAgent::Platform::Player),
        QStringLiteral("Zentri Movie/2.3.1 (MAC) User/me@example.com Plan/Premium"));

    // A plan that does not decipher, or no known version: the bare value, and the request still goes out.
    user.plan = QStringLiteral("not-an-envelope");
    // Email and version are still known here, yet they are left out as well: one unusable part
    // reduces the whole value to the bare name.
    m_users->setUser(user);
    QCOMPARE(lastUserAgent(), QStringLiteral("Zentri Movie"));
    m_users->clear();
    // With the user cleared, the missing version is the only thing left that can cause the bare
    // value.
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(lastUserAgent(), QStringLiteral("Zentri Movie"));
    // The version belongs to the whole process and init() does not reset it, so it has to be put
    // back for the tests that follow. The last check confirms the guest value is back.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
    QCOMPARE(lastUserAgent(), QStringLiteral("Zentri Movie/2.3.1 (Mac) User/guest@zentri.local Plan/Guest"));
}

void TestApiService::failuresKeepTheirKind_data()
{
    // The kind is passed as an int, a type that Qt Test columns take without registering the enum.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("listAnswer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("friendly");

    const auto bad = int(ApiError::Kind::BadResponse);
    const auto parse = int(ApiError::Kind::Parse);
    const QString fallback = kFriendlyApiErrorFallback;
    // The body is no JSON and so holds no message; the user gets the general text and not the
    // HTML.
    QTest::newRow("500 html") << 500 << QByteArray("<html>oops</html>") << false << bad << fallback;
    // A message from the service is shown in place of the general text, with the blanks around it
    // removed.
    QTest::newRow("401 with message") << 401 << QByteArray(R"({"message":"  Token expired  "})") << false << bad
                                      << QStringLiteral("Token expired");
    // A message of blanks counts as none. Status 401 then has its own text, which asks the user to
    // log in again, so the general fallback is not used.
    QTest::newRow("401 blank message") << 401 << QByteArray(R"({"message":"  "})") << false << bad
                                       << QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
    // The status decides before the body is read as a result. This record would be valid under
    // 200, but under 404 it only supplies the message.
    QTest::newRow("404 with a valid record")
        << 404 << QByteArray(R"({"success":true,"message":"ok"})") << false << bad << QStringLiteral("ok");
    // No target is given for the redirect, so nothing can be followed and the status counts as a
    // failed answer.
    QTest::newRow("302 is not success") << 302 << QByteArray() << false << bad << fallback;
    // From here on the status is fine and the body is not, which gives Parse instead of
    // BadResponse. An empty body is among these cases: where a record is expected, it is not taken
    // as "no content".
    QTest::newRow("200 empty") << 200 << QByteArray() << false << parse << fallback;
    QTest::newRow("200 not json") << 200 << QByteArray("<html>") << false << parse << fallback;
    QTest::newRow("200 array for a record") << 200 << QByteArray("[]") << false << parse << fallback;
    // The message member is missing. A record short of a required member fails as a whole and is
    // not filled with defaults.
    QTest::newRow("200 missing member") << 200 << QByteArray(R"({"success":true})") << false << parse << fallback;
    QTest::newRow("200 object for a list") << 200 << QByteArray("{}") << true << parse << fallback;
    // One bad element fails the whole list; nothing is skipped and no shorter list is returned.
    // The next row does the same with an object that lacks its required members.
    QTest::newRow("200 list of non-objects") << 200 << QByteArray("[1]") << true << parse << fallback;
    QTest::newRow("200 list with a bad element") << 200 << QByteArray(R"([{"id":1}])") << true << parse << fallback;
}

void TestApiService::failuresKeepTheirKind()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, listAnswer);
    QFETCH(int, kind);
    QFETCH(QString, friendly);

    Outcome outcome;
    // The same statuses and bodies can be judged only against the shape the caller expects, so the
    // flag picks an operation that returns a list or one that returns a record.
    if (listAnswer) {
        m_service->answer(QStringLiteral("/api/get/movies/oscar"), body, status);
        run([](ApiService &a, QObject *c, Outcome &o) { return a.getOscarMovies(c, o.sink<QList<Movie>>()); }, outcome);
    } else {
        // Served as text/html even when the body is JSON. The 404 row still expects its message
        // "ok", so the body is judged by its content and not by its declared type.
        m_service->answer(QStringLiteral("/api/pro/mobile/movies/checkFav"), body, status, "text/html");
        run([](ApiService &a, QObject *c,
                Outcome &o) { return a.checkMovieFav("Bearer t", 1, c, o.sink<SimpleResponse>()); },
            outcome);
    }
    QVERIFY(!outcome.ok);
    QCOMPARE(int(outcome.error.kind), kind);
    // Only for this kind are the status and the raw body checked, as they are what the user's text
    // is derived from. A Parse error is identified by its kind alone.
    if (outcome.error.kind == ApiError::Kind::BadResponse) {
        QCOMPARE(outcome.error.statusCode, status);
        QCOMPARE(outcome.error.body, body);
    }
    QCOMPARE(friendlyApiError(outcome.error), friendly);
}

void TestApiService::connectionRefusedIsAConnectionError()
{
    // Starting a server and letting it go at the end of the block yields a port that was free a
    // moment ago and has no listener now, so connecting to it is refused at once.
    int closedPort = 0;
    {
        FixtureServer gone;
        closedPort = gone.port();
    }
    // A client and service of its own, because the shared ones point at a server that is running.
    // For the same reason run() cannot be used, and the waiting is written out below.
    HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort)));
    ApiService api(client, m_settings.replayHost);
    Outcome outcome;
    QObject context;
    const RequestHandle request = api.getMovies(1, &context, outcome.sink<MovieResponse>());
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 20000);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.error.kind, ApiError::Kind::Connection);
    QCOMPARE(friendlyApiError(outcome.error), QStringLiteral("Internet connection ကို စစ်ဆေးပြီး ပြန်ကြိုးစားကြည့်ပါ။"));
}

void TestApiService::redirectsStayWithinTheOrigin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("formPost");
    QTest::addColumn<bool>("sameOrigin");
    // The three loops give all 2 x 2 x 2 = 8 combinations, each with a readable row name. Both
    // codes are needed because HTTP treats the repeated request differently for them.
    for (const int status : { 302, 307 }) {
        for (const bool formPost : { false, true }) {
            for (const bool sameOrigin : { false, true }) {
                QTest::addRow("%d %s to %s", status, formPost ? "login form" : "GET with token",
                    sameOrigin ? "the same origin" : "another origin")
                    << status << formPost << sameOrigin;
            }
        }
    }
}

// A redirect to another origin is refused before anything is sent there: the token and the
// login form stay with the service. Within the origin it is followed with both intact.
void TestApiService::redirectsStayWithinTheOrigin()
{
    QFETCH(int, status);
    QFETCH(bool, formPost);
    QFETCH(bool, sameOrigin);

    // Runs on the same machine but on another port, and a different port already makes a different
    // origin.
    FixtureServer elsewhere;
    // Would answer any request successfully, so a login form that did get sent there would show up
    // as a success instead of a connection error.
    elsewhere.answerOthers({ 200, kLogin });
    const QString from = formPost ? QStringLiteral("/api/login") : QStringLiteral("/api/get/movie-request");
    const QString to = QStringLiteral("/moved") + from;
    // The path is the same in both cases and only the server differs, so the origin is the one
    // thing that can decide whether the redirect is followed.
    m_service->answer(from, FixtureServer::Answer::redirect(status, (sameOrigin ? *m_service : elsewhere).url(to)));
    m_service->answer(to, formPost ? kLogin : QByteArray("[]"));

    Outcome outcome;
    run(
        [formPost](ApiService &a, QObject *c, Outcome &o) {
            return formPost ? a.login("a@b.c", "secret pw", c, o.sink<LoginResponse>())
                            : a.getRequestMovie("Bearer tok-123", c, o.sink<QList<MovieRequest>>());
        },
        outcome);

    if (!sameOrigin) {
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error.kind, ApiError::Kind::RedirectRefused);
        QCOMPARE(friendlyApiError(outcome.error), kFriendlyApiErrorFallback);
        // The essential check: reporting an error would not be enough if the other server had
        // already been contacted.
        QCOMPARE(elsewhere.requestCount(), 0);
        return;
    }
    QVERIFY2(outcome.ok, qPrintable(outcome.error.toString()));
    const FixtureServer::Request followed = m_service->lastRequest();
    // Shows that the last request is the redirected one and not the first, so the checks below
    // look at the right request.
    QCOMPARE(followed.path, to);
    if (formPost) {
        // 307 repeats the POST with its body; 302 turns it into a GET without one.
        QCOMPARE(followed.method, status == 307 ? QStringLiteral("POST") : QStringLiteral("GET"));
        if (status == 307)
            QCOMPARE(followed.form().queryItemValue(QStringLiteral("password")), QStringLiteral("secret pw"));
    } else {
        // Holds for both codes: a GET stays a GET, and the token has to go along because the
        // target belongs to the same service.
        QCOMPARE(followed.header("Authorization"), QStringLiteral("Bearer tok-123"));
    }
}

void TestApiService::answerAfterTheCallerIsGoneIsDropped()
{
    m_service->answer(QStringLiteral("/api/get/movies/oscar"), "[]");
    // The callback is expected not to run, so the client's own signal is the only sign that the
    // exchange is over. The spy is set up before the call so that it cannot miss the signal.
    QSignalSpy ended(m_client.get(), &HttpClient::requestEnded);
    bool callbackRan = false;
    auto context = std::make_unique<QObject>();
    // The handle is kept alive on purpose. If it were dropped, that would end the request, and the
    // test would no longer show what the loss of the context does.
    const RequestHandle request
        = m_api->getOscarMovies(context.get(), [&](ApiResult<QList<Movie>>) { callbackRan = true; });
    context.reset(); // before the event loop has even sent the request

    // The exchange runs to its end (the service answered, the client read it) and is dropped.
    QTRY_COMPARE(ended.count(), 1);
    // Shows that the request did reach the service, so the silence of the callback is not due to a
    // request that was never sent.
    QCOMPARE(m_service->requestCount(), 1);
    QVERIFY(!callbackRan);
}

// A handle owns its request: replacing or destroying it ends the request and its callback
// never runs; a released request still answers its living context.
void TestApiService::handleEndsItsRequest()
{
    m_service->answer(QStringLiteral("/api/get/movies/oscar"), "[]");
    QSignalSpy ended(m_client.get(), &HttpClient::requestEnded);
    QObject context;
    QStringList answered;
    // The name is captured by copy because it has to last until the answer comes. The handle is
    // returned to the caller, and what happens to it there decides the fate of the request.
    const auto request = [&](const QString &name) {
        return m_api->getOscarMovies(&context, [&answered, name](ApiResult<QList<Movie>> r) {
            if (r)
                answered << name;
        });
    };

    RequestHandle newest = request(QStringLiteral("replaced"));
    // Assigning moves the new handle in and ends the request the variable held before.
    newest = request(QStringLiteral("newest"));
    {
        const RequestHandle destroyed = request(QStringLiteral("destroyed"));
    }
    RequestHandle cancelled = request(QStringLiteral("cancelled"));
    cancelled.cancel();
    // The handle is a temporary that dies at the end of this statement. Without release() its
    // request would end there like the one in the block above.
    request(QStringLiteral("released")).release();

    // Five requests were started and each one reports its end, including those that were replaced,
    // destroyed or cancelled. After the fifth signal no further answer is to come.
    QTRY_COMPARE(ended.count(), 5);
    // The requests run side by side and may finish in either order, so the names are sorted before
    // comparing.
    answered.sort();
    QCOMPARE(answered, (QStringList { QStringLiteral("newest"), QStringLiteral("released") }));
}

// An answer large enough to be read on a worker thread still reaches its living caller whole,
// and a handle ended while the answer is being read drops it like any other.
void TestApiService::largeAnswersAreReadAside()
{
    QByteArray list = "[";
    const QByteArray title(300, 'x');
    // A record is more than 354 bytes long, 300 of them title, so 1,000 records make over 354,000
    // bytes. The comma goes in front of every record but the first, which keeps the array valid.
    for (int id = 1; id <= 1'000; ++id) {
        list += (id > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"movietitle":")" + title
            + R"(","movieyear":"2024","image":"i"})";
    }
    list += "]";
    // Guards the purpose of the test: if the limit were raised above this size, the list would be
    // read in the ordinary way and the checks below would prove nothing about the worker thread.
    QVERIFY(list.size() >= kReadOffThreadFrom);
    m_service->answer(QStringLiteral("/api/get/movies/oscar"), list);
    QObject context;

    QList<Movie> read;
    // Held until the end of the test so that the request is not ended early. A failed QVERIFY
    // inside the lambda leaves only the lambda, and the wait below then runs out.
    const RequestHandle kept = m_api->getOscarMovies(&context, [&](ApiResult<QList<Movie>> r) {
        QVERIFY(r);
        read = r.value();
    });
    // The list is empty until the callback runs, so its size serves as the sign of completion. The
    // last id checks that the end of the list is the right one and not just the count.
    QTRY_COMPARE(read.size(), 1'000);
    QCOMPARE(read.last().id, 1'000);

    bool answered = false;
    RequestHandle ended = m_api->getOscarMovies(&context, [&](ApiResult<QList<Movie>>) { answered = true; });
    // The exchange is over and the reading has begun when the client reports the end.
    const QMetaObject::Connection endNow
        = connect(m_client.get(), &HttpClient::requestEnded, this, [&] { ended.cancel(); });
    // Connected after the cancelling lambda, and direct connections run in the order they were
    // made. When the spy has counted the signal, the handle has therefore already been cancelled.
    QSignalSpy exchanges(m_client.get(), &HttpClient::requestEnded);
    QTRY_COMPARE(exchanges.count(), 1);
    // The lambda refers to a local handle, so it must not stay connected to the shared client when
    // this function returns.
    disconnect(endNow);
    // Waits until the worker has finished, then delivers what it posted to this thread. Only after
    // these steps has a late answer had its chance to arrive, so the final check means something.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!answered);
}

// Silence, not length, ends a request: a silent service times out, one that keeps sending
// slowly is read to its end.
void TestApiService::silenceEndsARequest_data()
{
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<int>("trickleMs");
    QTest::addColumn<bool>("timesOut");
    // Silent for 5000 ms against a limit of 400 ms, so the timeout has to come first. If it did
    // not, the answer would arrive in the end and the call would succeed, which the test reports.
    QTest::newRow("silent") << 5000 << 0 << true;
    // Pauses of 150 ms stay below the limit of 400 ms one by one, while together they exceed it. A
    // limit on the total time would wrongly end this request.
    QTest::newRow("slow but steady") << 0 << 150 << false;
}

void TestApiService::silenceEndsARequest()
{
    QFETCH(int, silenceMs);
    QFETCH(int, trickleMs);
    QFETCH(bool, timesOut);

    // Five bytes of valid JSON for an empty list. The blanks give the slow case something to
    // spread over several pauses without changing the result.
    FixtureServer::Answer answer { 200, "[   ]" };
    answer.silenceMs = silenceMs;
    answer.trickleMs = trickleMs;
    m_service->answer(QStringLiteral("/api/get/movies/oscar"), answer);
    // A separate client, so that the short limit does not stay on the shared one and end requests
    // in other tests. Having no interceptor does not matter here, as no header is checked.
    HttpClient client(m_settings.serviceBaseUrl);
    client.setSilenceTimeout(std::chrono::milliseconds(400));
    ApiService api(client, m_settings.replayHost);

    Outcome outcome;
    QObject context;
    QElapsedTimer clock;
    // Started before the call, so the time measured covers the whole exchange.
    clock.start();
    const RequestHandle request = api.getOscarMovies(&context, outcome.sink<QList<Movie>>());
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 20000);
    if (!timesOut) {
        QVERIFY2(outcome.ok, qPrintable(outcome.error.toString()));
        QVERIFY(clock.elapsed() > 400); // longer than the silence allowed: only gaps count
        return;
    }
    QVERIFY(!outcome.ok);
    // A silent server is told apart from one that refuses the connection by its kind, although the
    // user sees the same advice for both.
    QCOMPARE(outcome.error.kind, ApiError::Kind::ReceiveTimeout);
    QCOMPARE(friendlyApiError(outcome.error), QStringLiteral("Internet connection ကို စစ်ဆေးပြီး ပြန်ကြိုးစားကြည့်ပါ။"));
}

void TestApiService::unreadableUploadFailsBeforeSending()
{
    Outcome outcome;
    // The file was never created in the temporary directory, so it cannot be opened. The failure
    // still has to arrive through the callback, as run() waits for that and for nothing else.
    run(
        [this](ApiService &a, QObject *c, Outcome &o) {
            return a.changeProfile(
                "Bearer t", m_dir.filePath(QStringLiteral("missing.png")), c, o.sink<ProfileChange>());
        },
        outcome);
    QVERIFY(!outcome.ok);
    // A kind of its own for a call that could not be carried out as asked. The count of 0 confirms
    // that no request without the file went out to the service.
    QCOMPARE(outcome.error.kind, ApiError::Kind::Caller);
    QCOMPARE(m_service->requestCount(), 0);
}

// The QCoreApplication created here provides the event loop that the client, the local servers and
// the waits all depend on.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
