// Contract: every answer of the sandbox is read by the client's own ApiService and
// TMDbApiService readers without a failure, and every enciphered member deciphers with the
// client's Encrypter into a URL the sandbox serves.

#include "SandboxProcess.h"
#include "catalogue/TitleListHolder.h"
#include "config/DeploymentSettings.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "data/remote/TMDbApiService.h"
#include "live/TvChannelSections.h"
#include "util/Encrypter.h"
#include "util/FootballSchedule.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Runs one operation and waits for its typed result.
template <typename T> ApiResult<T> await(const std::function<RequestHandle(QObject *, ApiCallback<T>)> &call)
{
    // The callback writes to these locals by reference, so it must not run after this function has
    // returned. Nothing here sets a time limit: the wait ends when the callback delivers a result.
    QObject context;
    QEventLoop loop;
    std::optional<ApiResult<T>> result;
    // The callback may run before `call` has returned. In that case quit() acts on a loop that is
    // not running yet and has no effect, which is why the result is tested before the loop is
    // entered.
    const RequestHandle request = call(&context, [&](ApiResult<T> r) {
        result.emplace(std::move(r));
        loop.quit();
    });
    if (!result)
        loop.exec();
    // The callback fills `result` before it quits the loop, so there is a value to move out on
    // both ways here: answered at once, or answered while the loop was spinning.
    return std::move(*result);
}

} // namespace

// Fails the test with the operation's name and the reader's reason when an answer is refused.
#define READ(T, name, call)                                                                                            \
    [&] {                                                                                                              \
        ApiResult<T> r = await<T>([&](QObject *c, ApiCallback<T> d) { return call; });                                 \
        if (!r)                                                                                                        \
            m_failures << QStringLiteral("%1: %2").arg(QLatin1String(name), r.error().toString());                     \
        return r;                                                                                                      \
    }()

// Qt Test runs the private slots in the order they are declared, and they share one sandbox and
// one signed-in session. READ and the helpers append problems to m_failures and carry on, so a
// single run can report several bad answers; each slot then checks that the list is empty. QVERIFY
// is kept for values the following lines dereference, because it leaves the slot at once. Links
// gather in m_links along the way, so the slot that fetches them has to stay last.
class TestClientContract : public QObject
{
    Q_OBJECT

private slots:
    // Builds what the other slots share. The sandbox must start first because its addresses are
    // known only once it has printed its ports. When a check fails in here, Qt Test skips the
    // remaining slots, so they may rely on the services and on m_auth.
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), m_sandbox.errorOutput().constData());
        // Must come before the TMDb client, which is made with tmdbApiKey. The same object
        // supplies the three keys used for deciphering: decryptKey, playlistKey and velaKey.
        m_settings = DeploymentSettings::loadFrom({});
        m_client = std::make_unique<HttpClient>(QUrl(m_sandbox.api()));
        m_api = std::make_unique<ApiService>(*m_client, QUrl(m_sandbox.replay()));
        // makeClient() hands back a raw pointer; the unique_ptr takes ownership here, so nothing
        // else may delete it.
        m_tmdbClient.reset(TMDbApiService::makeClient(QUrl(m_sandbox.tmdb()), m_settings.tmdbApiKey, nullptr));
        m_tmdb = std::make_unique<TMDbApiService>(*m_tmdbClient, QUrl(m_sandbox.tmdb()));

        // The demo account is read from the sandbox's own configuration file, so changing it there
        // needs no change here.
        QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
        const auto login = READ(LoginResponse, "login",
            m_api->login(ini.value(QStringLiteral("sandbox/demoEmail")).toString(),
                ini.value(QStringLiteral("sandbox/demoPassword")).toString(), c, d));
        QVERIFY(login && login->success && login->user);
        // Holds the scheme and the token together, and the operations get it as it stands. A test
        // that needs another identity passes the same form, such as "Bearer stale-token".
        m_auth = QStringLiteral("Bearer ") + login->token;
        // The plan is enciphered like a link but is plain text, so `false` checks that it
        // deciphers without queueing it to be fetched.
        take(QStringLiteral("user plan"), decipher(m_settings.decryptKey, login->user->plan), false);
    }

    // Walks through the account calls in an order where each step leaves what the next one needs:
    // a device is saved before the list is expected to hold one, and the list is read before its
    // ids are used to log devices out.
    void accountOperations()
    {
        const auto info = READ(LoginResponse, "getUserInfo", m_api->getUserInfo(m_auth, c, d));
        QVERIFY(info && info->user);
        READ(RegisterResponse, "register",
            m_api->registerUser(QStringLiteral("Contract"), QStringLiteral("contract@example.com"),
                QStringLiteral("contract-1"), c, d));
        READ(SaveDeviceResponse, "saveDevice",
            m_api->saveDevice(m_auth, QStringLiteral("GUID-1"), QStringLiteral("Mac"), QStringLiteral("Mac mini"),
                QStringLiteral("Mac14,3"), info->user->userid, c, d));
        const auto devices = READ(DeviceListResponse, "getDevices", m_api->getDevices(m_auth, c, d));
        QVERIFY(devices && !devices->devices.isEmpty());
        // READ asks only that the answer be readable, not that the logout succeed. Both ids come
        // from the list read before the first logout, so with a single device the second call
        // names a device that is already logged out, and that answer has to be readable too.
        READ(RegisterResponse, "logoutDevice",
            m_api->logoutDevice(m_auth, devices->devices.first().id.value_or(0), c, d));
        READ(RegisterResponse, "logoutDevice again",
            m_api->logoutDevice(m_auth, devices->devices.last().id.value_or(0), c, d));

        // The upload needs a real file. The directory and the picture are deleted when `dir` goes
        // out of scope, which is after the upload because READ blocks until the answer is in.
        // QImage picks the PNG format from the file name's suffix.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("me.png"));
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QVERIFY(image.save(picture));
        const auto changed = READ(ProfileChange, "changeProfile", m_api->changeProfile(m_auth, picture, c, d));
        QVERIFY(changed && changed->success);
        // Fetched at once instead of being queued in m_links: this address arrives in the clear,
        // so it does not pass through take().
        serves(QStringLiteral("profile picture"), changed->profileImage);

        READ(MacUpdate, "checkMacUpdate", m_api->checkMacUpdate(c, d));
        READ(NoContent, "logError",
            m_api->logError(
                QJsonObject { { QStringLiteral("error_message"), QStringLiteral("contract test") } }, c, d));
        const auto banners = READ(QList<TutorialBanner>, "getTutorials", m_api->getTutorials(c, d));
        // A failed read is already noted by READ. The empty list only keeps the loop from
        // dereferencing a result that holds an error.
        for (const TutorialBanner &b : banners.ok() ? *banners : QList<TutorialBanner>())
            serves(QStringLiteral("banner"), b.images);
        READ(QList<EditorCollection>, "getEditorCollections", m_api->getEditorCollections(c, d));
        READ(MysteryBoxItem, "getMysteryBoxPrize", m_api->getMysteryBoxPrize(m_auth, c, d));
        READ(MysteryBoxHistoryResponse, "getMysteryBoxHistory", m_api->getMysteryBoxHistory(m_auth, c, d));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // Every category read page by page through the client's own list holder: each page is
    // readable, nothing repeats, a complete list holds its total, and the catalogue has the
    // shapes the screens need (long lists, one single page, one empty list, plain lists).
    void categoriesThroughTheListHolders()
    {
        // Maps a qualified name such as "MovieCategory.all" to the total its list reports, or to
        // -1 when a page could not be read.
        QHash<QString, qint64> sizes;
        // The categories come from the enum's meta-object, so a newly added enumerator is read
        // here without any change to this test.
        const QMetaEnum movieCategories = QMetaEnum::fromType<MovieCategory::Value>();
        for (int i = 0; i < movieCategories.keyCount(); ++i) {
            const auto category = MovieCategory::Value(movieCategories.value(i));
            MovieListHolder holder(movieCategoryFetcher(*m_api, category), MovieCategory::qualifiedName(category));
            sizes.insert(
                MovieCategory::qualifiedName(category), readList(holder, MovieCategory::qualifiedName(category)));
        }
        const QMetaEnum seriesCategories = QMetaEnum::fromType<SeriesCategory::Value>();
        for (int i = 0; i < seriesCategories.keyCount(); ++i) {
            const auto category = SeriesCategory::Value(seriesCategories.value(i));
            SeriesListHolder holder(seriesCategoryFetcher(*m_api, category), SeriesCategory::qualifiedName(category));
            sizes.insert(
                SeriesCategory::qualifiedName(category), readList(holder, SeriesCategory::qualifiedName(category)));
        }
        // Checked before the sizes, so an unreadable page is reported with its reason and not as a
        // puzzling size of -1.
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
        // These are totals stated by the server, not counts of titles read, since readList() stops
        // after a few pages. QHash::value() gives 0 for a name that was never inserted, so the
        // strings must match qualifiedName() exactly.
        QVERIFY(sizes.value(QStringLiteral("MovieCategory.all")) >= 2000);
        QVERIFY(sizes.value(QStringLiteral("MovieCategory.action")) >= 300);
        QVERIFY(sizes.value(QStringLiteral("SeriesCategory.all")) >= 300);
        QCOMPARE(sizes.value(QStringLiteral("MovieCategory.philippines")), 0);
        QCOMPARE(sizes.value(QStringLiteral("MovieCategory.indo")), 12);
        // Asking for more than 0 rejects both an empty list and the -1 of a failed one.
        for (const char *plain :
            { "MovieCategory.popularToday", "MovieCategory.oscar", "SeriesCategory.popularMonthly" })
            QVERIFY2(sizes.value(QLatin1String(plain)) > 0, plain);
    }

    // Calls the movie operations directly, without the list holders: first the paged lists, then
    // the complete set of per-title calls for three movies, and last the unusual link answers.
    // Links found on the way are only deciphered and queued; fetching them is left to the last
    // slot.
    void movieOperations()
    {
        using Page = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<MovieResponse>);
        // The listed operations share one signature, so a table of member pointers replaces a
        // block of code for each. The name beside each pointer is what a failure message shows.
        const QList<std::pair<const char *, Page>> pages = { { "getMovies", &ApiService::getMovies },
            { "get4kMovies", &ApiService::get4kMovies }, { "getHQMovies", &ApiService::getHQMovies },
            { "getRecommendMovies", &ApiService::getRecommendMovies }, { "get2025Movies", &ApiService::get2025Movies },
            { "get2024Movies", &ApiService::get2024Movies }, { "getActionMovies", &ApiService::getActionMovies },
            { "getComedyMovies", &ApiService::getComedyMovies }, { "getHorrorMovies", &ApiService::getHorrorMovies },
            { "getFantasyMovies", &ApiService::getFantasyMovies }, { "getCrimeMovies", &ApiService::getCrimeMovies },
            { "getEnglishMovies", &ApiService::getEnglishMovies }, { "getKoreaMovies", &ApiService::getKoreaMovies },
            { "getChinaMovies", &ApiService::getChinaMovies }, { "getIndiaMovies", &ApiService::getIndiaMovies },
            { "getThaiMovies", &ApiService::getThaiMovies }, { "getJapanMovies", &ApiService::getJapanMovies },
            { "getIndoMovies", &ApiService::getIndoMovies }, { "getMalayMovies", &ApiService::getMalayMovies },
            { "getPhippinesMovies", &ApiService::getPhippinesMovies },
            { "getAnimationMovies", &ApiService::getAnimationMovies },
            { "getCustomAudioMovie", &ApiService::getCustomAudioMovie } };
        for (const auto &[name, op] : pages) {
            const auto first = READ(MovieResponse, name, (m_api.get()->*op)(1, c, d));
            // The last page is read as well because it may be only partly filled. With lastPage at
            // 5, pages 1 and 5 are read; a list that fits on one page is read once.
            if (first && first->hasMorePages())
                READ(MovieResponse, name, (m_api.get()->*op)(static_cast<int>(first->lastPage), c, d));
        }
        READ(MovieResponse, "searchMovies", m_api->searchMovies(QStringLiteral("the"), 1, c, d));
        READ(QList<Movie>, "getTodayPopularMovies", m_api->getTodayPopularMovies(1, c, d));
        READ(QList<Movie>, "getWeeklyPopularMovies", m_api->getWeeklyPopularMovies(1, c, d));
        READ(QList<Movie>, "getMonthlyPopularMovies", m_api->getMonthlyPopularMovies(1, c, d));
        READ(QList<Movie>, "getOscarMovies", m_api->getOscarMovies(c, d));
        const auto hq = READ(MovieResponse, "getHQMovies", m_api->getHQMovies(1, c, d));
        // Needed before the loop below, which takes the first HQ title's id.
        QVERIFY(hq && !hq->data.isEmpty());

        // The third id is taken from the HQ list itself, so the HQ link and download calls are
        // made for at least one title the sandbox lists there.
        for (const qint64 id : { qint64(1006), qint64(1012), hq->data.first().id }) {
            const auto movie = READ(Movie, "getMovieDetail", m_api->getMovieDetail(id, c, d));
            QVERIFY(movie);
            serves(QStringLiteral("poster"), movie->image);
            // The field may be absent and may hold several genres separated by commas. "Action,
            // Comedy" gives "Action", and an absent field gives an empty genre.
            const QString genre = movie->moviegenres.value_or(QString()).section(QLatin1Char(','), 0, 0).trimmed();
            READ(QList<Movie>, "getRelatedMovies", m_api->getRelatedMovies(genre, c, d));
            READ(SimpleResponse, "checkMovieFav", m_api->checkMovieFav(m_auth, id, c, d));
            // This changes the stored favourites. The favourites test is not disturbed, because it
            // works on another movie and reads the flag before it toggles.
            READ(SimpleResponse, "saveMovieFav", m_api->saveMovieFav(m_auth, id, c, d));
            const auto link = READ(MovieLinkResponse, "getMovieLink", m_api->getMovieLink(m_auth, id, c, d));
            const auto hqLink = READ(MovieLinkResponse, "getMovieHqLink", m_api->getMovieHqLink(m_auth, id, c, d));
            // The loop goes over pointers so both results share one body without being copied. A
            // refused answer is already in m_failures and must not be dereferenced.
            for (const auto *l : { &link, &hqLink }) {
                if (!l->ok())
                    continue;
                // An answer need not name every server. Absent members are skipped, while a member
                // that is present has to decipher with decryptKey.
                for (const auto &member :
                    { (*l)->vstream, (*l)->vbackup, (*l)->freemium, (*l)->hqServer1, (*l)->hqServer2, (*l)->hqServer3 })
                    if (member)
                        take(QStringLiteral("movie %1 link").arg(id), decipher(m_settings.decryptKey, *member));
            }
            const auto dl = READ(
                MovieDownloadLinkResponse, "getMovieDownloadLink", m_api->getMovieDownloadLink(m_auth, id, c, d));
            // An answer with success false is acceptable, as a title may have no download. Once
            // success is claimed, vdownload2 must decipher.
            if (dl && dl->success)
                take(QStringLiteral("movie %1 download").arg(id),
                    decipher(m_settings.decryptKey, dl->vdownload2.value_or(QString())));
            const auto hqDl = READ(
                MovieDownloadLinkResponse, "getMovieHqDownloadLink", m_api->getMovieHqDownloadLink(m_auth, id, c, d));
            // The HQ answer carries its address in hqServer1, whereas the ordinary download answer
            // uses vdownload2, although both are read as the same type.
            if (hqDl && hqDl->success)
                take(QStringLiteral("movie %1 HQ download").arg(id),
                    decipher(m_settings.decryptKey, hqDl->hqServer1.value_or(QString())));
            READ(NoContent, "saveResumeMovie", m_api->saveResumeMovie(m_auth, id, 4, c, d));
            const auto resume = READ(ResumeResponse, "getResumeMovie", m_api->getResumeMovie(m_auth, id, c, d));
            // The saved value must come back: 4 is stored just above and returns in the `message`
            // member, which carries the resume value here and not a text.
            QVERIFY(resume && resume->message == 4);
        }
        // The shapes the detail screen's road handles besides servers: a movie without a stream
        // yet, one that names no server at all, and a genre holding a "/" or Burmese letters.
        const auto noStream
            = READ(MovieLinkResponse, "getMovieLink (no stream)", m_api->getMovieLink(m_auth, 1008, c, d));
        // Here the answer is readable but says success false. The next case says success true and
        // leaves out the three servers, so the client has to tell the two apart by more than the
        // flag.
        QVERIFY(noStream && !noStream->success);
        const auto noServer
            = READ(MovieLinkResponse, "getMovieLink (no server)", m_api->getMovieLink(m_auth, 1018, c, d));
        QVERIFY(noServer && noServer->success && !noServer->vstream && !noServer->vbackup && !noServer->freemium);
        READ(QList<Movie>, "getRelatedMovies (slash)", m_api->getRelatedMovies(QStringLiteral("Sci-Fi/Fantasy"), c, d));
        READ(QList<Movie>, "getRelatedMovies (Burmese)", m_api->getRelatedMovies(QStringLiteral("ဟာသ"), c, d));
        READ(MovieResponse, "getFavoriteMovies", m_api->getFavoriteMovies(m_auth, 1, c, d));
        READ(MovieResponse, "getRecentMovies", m_api->getRecentMovies(m_auth, 1, c, d));
        // Takes out a title the loop above worked on, and only after the recent list has been
        // read.
        READ(SimpleResponse, "removeRecentMovie", m_api->removeRecentMovie(m_auth, 1006, c, d));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // Follows one series from its detail to the playlist, links and download of a single episode,
    // using ids taken from earlier answers. Two keys are involved: the `stream` of an episode
    // deciphers with playlistKey, the members of link and download answers with decryptKey.
    void seriesOperations()
    {
        using Page = RequestHandle (ApiService::*)(int, QObject *, ApiCallback<SeriesResponse>);
        const QList<std::pair<const char *, Page>> pages = { { "getSeries", &ApiService::getSeries },
            { "getNewEpisodes", &ApiService::getNewEpisodes }, { "getOngoingSeries", &ApiService::getOngoingSeries },
            { "getNewSeasonSeries", &ApiService::getNewSeasonSeries },
            { "getKoreaSeries", &ApiService::getKoreaSeries }, { "getEnglishSeries", &ApiService::getEnglishSeries },
            { "getChineseSeries", &ApiService::getChineseSeries }, { "getIndiaSeries", &ApiService::getIndiaSeries },
            { "getThaiSeries", &ApiService::getThaiSeries }, { "getDramaSeries", &ApiService::getDramaSeries },
            { "getComedySeries", &ApiService::getComedySeries }, { "getActionSeries", &ApiService::getActionSeries },
            { "getCrimeSeries", &ApiService::getCrimeSeries }, { "getHorrorSeries", &ApiService::getHorrorSeries },
            { "getFantasySeries", &ApiService::getFantasySeries }, { "getAnimeSeries", &ApiService::getAnimeSeries },
            { "getVarietyShows", &ApiService::getVarietyShows } };
        // Only the first page is read here; further pages of series lists are read through the
        // list holders.
        for (const auto &[name, op] : pages)
            READ(SeriesResponse, name, (m_api.get()->*op)(1, c, d));
        READ(SeriesResponse, "searchSeries", m_api->searchSeries(QStringLiteral("tales"), 1, c, d));
        READ(QList<Series>, "getTodayPopularSeries", m_api->getTodayPopularSeries(1, c, d));
        READ(QList<Series>, "getWeeklyPopularSeries", m_api->getWeeklyPopularSeries(1, c, d));
        READ(QList<Series>, "getMonthlyPopularSeries", m_api->getMonthlyPopularSeries(1, c, d));

        const qint64 id = 3010;
        const auto series = READ(Series, "getSeriesDetail", m_api->getSeriesDetail(id, c, d));
        QVERIFY(series && series->episodes && !series->episodes->isEmpty());
        // The detail answer already carries a playlist for each episode, so each one is deciphered
        // and queued, not just that of the episode examined below.
        for (const Episode &e : *series->episodes)
            take(QStringLiteral("embedded playlist"), decipher(m_settings.playlistKey, e.stream.value_or(QString())));
        READ(QList<Series>, "getRelatedSeries", m_api->getRelatedSeries(id, c, d));
        READ(SimpleResponse, "checkSeriesFav", m_api->checkSeriesFav(m_auth, id, c, d));
        READ(SimpleResponse, "saveOrRemoveSeriesFav", m_api->saveOrRemoveSeriesFav(m_auth, id, c, d));
        const auto episodes
            = READ(QList<Episode>, "getEpisodeMainServerList", m_api->getEpisodeMainServerList(m_auth, id, c, d));
        QVERIFY(episodes && !episodes->isEmpty());
        // A reference into `episodes`, which therefore has to outlive the remaining calls in this
        // slot.
        const Episode &episode = episodes->first();
        take(QStringLiteral("episode playlist"), decipher(m_settings.playlistKey, episode.stream.value_or(QString())));
        // Besides returning the resume value, this call records the episode as recent. It must
        // come before getRecentEpisodes(), whose list is required not to be empty.
        const auto resume = READ(
            ResumeResponse, "saveEpisodeRecentGetResume", m_api->saveEpisodeRecentGetResume(m_auth, episode.id, c, d));
        QVERIFY(resume);
        READ(NoContent, "saveResumeEpisode", m_api->saveResumeEpisode(m_auth, episode.id, 2, c, d));
        const auto recent = READ(QList<Episode>, "getRecentEpisodes", m_api->getRecentEpisodes(m_auth, id, c, d));
        QVERIFY(recent && !recent->isEmpty());
        const auto link
            = READ(MovieLinkResponse, "getEpisodeLink", m_api->getEpisodeLink(m_auth, id, episode.id, c, d));
        QVERIFY(link && link->success);
        take(QStringLiteral("episode vstream"), decipher(m_settings.decryptKey, link->vstream.value_or(QString())));
        take(QStringLiteral("episode vbackup"), decipher(m_settings.decryptKey, link->vbackup.value_or(QString())));
        const auto dl = READ(MovieDownloadLinkResponse, "getEpisodeDownloadLink",
            m_api->getEpisodeDownloadLink(m_auth, episode.id, c, d));
        QVERIFY(dl && dl->success);
        take(QStringLiteral("episode download"), decipher(m_settings.decryptKey, dl->vdownload2.value_or(QString())));
        READ(SeriesResponse, "getFavoriteSeries", m_api->getFavoriteSeries(m_auth, 1, c, d));
        READ(SeriesResponse, "getRecentSeries", m_api->getRecentSeries(m_auth, 1, c, d));
        READ(SimpleResponse, "removeRecentSeries", m_api->removeRecentSeries(m_auth, id, c, d));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // The favourite answers mean what the client takes from them: a check says "Favorite exists"
    // exactly for a favourite, a toggle's success is the new flag, and the list puts the newest
    // favourite first.
    void favouriteAnswersFollowTheToggle()
    {
        // One row for each sort of title, so the same steps can be run on movies and series
        // although their operations and answer types differ.
        struct Kind
        {
            const char *name;
            qint64 id;
            std::function<RequestHandle(QObject *, ApiCallback<SimpleResponse>)> check, toggle;
            // Gives no value both when the list is empty and when it could not be read; the second
            // case also leaves an entry in m_failures.
            std::function<std::optional<qint64>()> newestFavourite;
        };
        const QList<Kind> kinds = {
            { "movie", 1018,
                [&](QObject *c, ApiCallback<SimpleResponse> d) { return m_api->checkMovieFav(m_auth, 1018, c, d); },
                [&](QObject *c, ApiCallback<SimpleResponse> d) { return m_api->saveMovieFav(m_auth, 1018, c, d); },
                [&]() -> std::optional<qint64> {
                    const auto page
                        = READ(MovieResponse, "getFavoriteMovies", m_api->getFavoriteMovies(m_auth, 1, c, d));
                    return page && !page->data.isEmpty() ? std::optional(page->data.first().id) : std::nullopt;
                } },
            { "series", 3020,
                [&](QObject *c, ApiCallback<SimpleResponse> d) { return m_api->checkSeriesFav(m_auth, 3020, c, d); },
                [&](QObject *c, ApiCallback<SimpleResponse> d) {
                    return m_api->saveOrRemoveSeriesFav(m_auth, 3020, c, d);
                },
                [&]() -> std::optional<qint64> {
                    const auto page
                        = READ(SeriesResponse, "getFavoriteSeries", m_api->getFavoriteSeries(m_auth, 1, c, d));
                    return page && !page->data.isEmpty() ? std::optional(page->data.first().id) : std::nullopt;
                } },
        };
        for (const Kind &kind : kinds) {
            // An answer that cannot be read counts as "not a favourite" and is not added to
            // m_failures, since this uses await() directly. The comparisons below then show the
            // mismatch.
            const auto isFavourite = [&] {
                const auto answer = await<SimpleResponse>(kind.check);
                return answer && answer->success && answer->message == QStringLiteral("Favorite exists");
            };
            const bool before = isFavourite();
            // Two toggles, whatever the starting state. From false the expected flags are true,
            // then false; from true they are false, then true. Both directions are covered and the
            // title ends as it began.
            for (const bool expected : { !before, before }) {
                const auto toggled = await<SimpleResponse>(kind.toggle);
                QVERIFY2(toggled, kind.name);
                QCOMPARE(toggled->success, expected);
                QCOMPARE(isFavourite(), expected);
                // After an addition the title has to head the list. After a removal it must not,
                // and an empty list also satisfies that, because an optional without a value
                // differs from one holding the id.
                if (expected)
                    QCOMPARE(kind.newestFavourite(), std::optional(kind.id));
                else
                    QVERIFY(kind.newestFavourite() != std::optional(kind.id));
            }
        }
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // Reads the answers for football, TV, actors, recommendations, assistants, requests and
    // history. It is mostly concerned with readability and deciphering; the variety of the
    // football and TV data is checked in the next slot.
    void featureOperations()
    {
        const auto matches = READ(QList<FootballMatch>, "getFootballMatches", m_api->getFootballMatches(c, d));
        QVERIFY(matches && !matches->isEmpty());
        for (const FootballMatch &m : *matches) {
            const auto links
                = READ(QList<FootballLiveLink>, "getFootballLiveLink", m_api->getFootballLiveLink(m_auth, m.id, c, d));
            for (const FootballLiveLink &l : links.ok() ? *links : QList<FootballLiveLink>()) {
                // The quality label is enciphered with the same key as the link but is only text,
                // so it is not queued for fetching.
                take(QStringLiteral("live label"), decipher(m_settings.decryptKey, l.quality), false);
                take(QStringLiteral("live link"), decipher(m_settings.decryptKey, l.link));
            }
        }
        const auto replays = READ(QList<FootballReplay>, "getFootballReplay", m_api->getFootballReplay(c, d));
        const auto highlights
            = READ(QList<FootballHighlight>, "getFootballHighLight", m_api->getFootballHighLight(c, d));
        QVERIFY(replays && highlights);
        // Both lists are copied into one list of FootballRecording, so a single loop handles them.
        // Recordings use velaKey, unlike the live links above. One without a stream is legitimate
        // and is passed over.
        for (const FootballRecording &r : QList<FootballRecording>(replays->cbegin(), replays->cend())
                + QList<FootballRecording>(highlights->cbegin(), highlights->cend()))
            if (r.stream && !r.stream->isEmpty())
                take(QStringLiteral("recording"), decipher(m_settings.velaKey, *r.stream));

        const auto channels = READ(QList<TvChannel>, "getTvChannels", m_api->getTvChannels(m_auth, c, d));
        QVERIFY(channels);
        // For a channel of type "youtube" the deciphered text is a video id and not an address, so
        // it must decipher but cannot be fetched from the sandbox.
        for (const TvChannel &ch : *channels)
            take(QStringLiteral("channel ") + ch.channelname, decipher(m_settings.decryptKey, ch.link),
                ch.type != QStringLiteral("youtube"));

        const auto media = READ(ActorMediaResponse, "getMediaByActor",
            m_api->getMediaByActor(QStringLiteral("Daniel Santoso"), 1, 1, c, d));
        READ(ActorMediaResponse, "getMediaByActor (unknown)",
            m_api->getMediaByActor(QStringLiteral("Nobody Here"), 1, 1, c, d));
        const auto rec = READ(RecommendationResponse, "getRecommendations",
            m_api->getRecommendations(m_auth, QStringLiteral("horror from Thailand"), QStringLiteral("all"), c, d));
        QVERIFY(rec && rec->success);
        // A guest sends the scheme with no token after it. Only a readable answer is required,
        // whereas the signed-in request above must also succeed.
        READ(RecommendationResponse, "getRecommendations (guest)",
            m_api->getRecommendations(
                QStringLiteral("Bearer "), QStringLiteral("qqqq"), QStringLiteral("series"), c, d));
        READ(SupportAiResponse, "getSupportAssistantResponse",
            m_api->getSupportAssistantResponse(QStringLiteral("VLC does not open"), c, d));
        READ(GeminiSummaryResponse, "getGeminiMovieSummary",
            m_api->getGeminiMovieSummary(
                m_auth, QJsonObject { { QStringLiteral("prompt"), QStringLiteral("Unknown (2020) Movie") } }, c, d));
        READ(QList<MovieRequest>, "getRequestMovie", m_api->getRequestMovie(m_auth, c, d));
        READ(SimpleResponse, "saveRequestMovie",
            m_api->saveRequestMovie(
                m_auth, QStringLiteral("Iron Man"), QStringLiteral("2008"), QStringLiteral("English"), c, d));
        // The page numbers are fixed and no page count is consulted, so each of the three answers
        // must be readable however long the history is.
        for (int page = 1; page <= 3; ++page) {
            READ(HistoryPage, "getStreamHistory", m_api->getStreamHistory(m_auth, page, c, d));
            READ(HistoryPage, "getDownloadHistory", m_api->getDownloadHistory(m_auth, page, c, d));
        }
        Q_UNUSED(media);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // The football and TV answers hold every shape the screens handle: leagues whose first
    // appearance differs from name order, matches with none, one and several servers, dates
    // the client cannot read, recordings without a stream, HLS and MP4 recordings, every
    // TV section, and YouTube ids both valid and not.
    void footballAndTvShapes()
    {
        const auto matches = READ(QList<FootballMatch>, "getFootballMatches", m_api->getFootballMatches(c, d));
        QVERIFY(matches);
        QStringList leagues;
        for (const auto &group : FootballSchedule::groupByLeague(*matches))
            leagues << group.league;
        // sort() works in place, so a copy is sorted and the order of first appearance is kept for
        // the comparison. Leagues met as B, A become A, B and differ; data that happened to arrive
        // in name order would fail here.
        QStringList byName = leagues;
        byName.sort();
        QVERIFY(leagues != byName);
        QSet<qsizetype> serverCounts;
        int unreadableDates = 0;
        for (const FootballMatch &m : *matches) {
            const auto links
                = READ(QList<FootballLiveLink>, "getFootballLiveLink", m_api->getFootballLiveLink(m_auth, m.id, c, d));
            // Counts above one are merged into 2, meaning "several": a match with five servers
            // adds 2. The set must end up as exactly 0, 1 and 2, so each case has to occur at
            // least once.
            if (links)
                serverCounts.insert(std::min<qsizetype>(links->size(), 2));
            // A date that comes back from formatDate() unchanged is taken as one the client could
            // not read. The comparison adds 1 for such a date and 0 otherwise.
            unreadableDates += FootballSchedule::formatDate(m.date) == m.date;
        }
        QCOMPARE(serverCounts, (QSet<qsizetype> { 0, 1, 2 }));
        QVERIFY(unreadableDates >= 2);

        const auto replays = READ(QList<FootballReplay>, "getFootballReplay", m_api->getFootballReplay(c, d));
        QVERIFY(replays);
        QList<FootballReplay> sorted = *replays;
        // Sorting must leave a readable date at the front and put unreadable ones at the end. The
        // two checks below therefore also prove that the data holds both sorts.
        FootballSchedule::sortNewestFirst(sorted);
        QVERIFY(!FootballSchedule::parseDate(sorted.constLast().date));
        QVERIFY(FootballSchedule::parseDate(sorted.constFirst().date));
        int withoutStream = 0;
        QSet<QString> kinds;
        for (const FootballReplay &r : sorted) {
            // Tested first because `stream` is dereferenced below, which needs a value.
            if (!r.hasRecording()) {
                ++withoutStream;
                continue;
            }
            const DecryptResult url = decipher(m_settings.velaKey, *r.stream);
            // A playlist is recognised by ".m3u8" in its address, and anything else counts as a
            // file. An address that does not decipher is left out here; the previous slot records
            // it as a failure.
            if (url)
                kinds.insert(url->contains(QLatin1String(".m3u8")) ? QStringLiteral("hls") : QStringLiteral("file"));
        }
        QVERIFY(withoutStream >= 3);
        QCOMPARE(kinds, (QSet<QString> { QStringLiteral("hls"), QStringLiteral("file") }));

        const auto channels = READ(QList<TvChannel>, "getTvChannels", m_api->getTvChannels(m_auth, c, d));
        QVERIFY(channels);
        QStringList sections;
        for (const auto &section : TvChannelSections::build(*channels, {}))
            sections << section.name;
        // Lists compare element by element, so this fixes the order of the sections as well as
        // their names. Adding, renaming or moving a section means changing this list.
        QCOMPARE(sections,
            QStringList({ "All TV Channels", "Upcoming Events", "Sports", "Fight", "Myanmar", "Entertainment", "Music",
                "Golf", "Tennis" }));
        // Accepts exactly eleven characters out of letters, digits, "_" and "-". Being static, the
        // expression is built only once.
        static const QRegularExpression videoId(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
        QSet<bool> validIds;
        for (const TvChannel &ch : *channels)
            if (ch.type == QStringLiteral("youtube")) {
                const DecryptResult id = decipher(m_settings.decryptKey, ch.link);
                QVERIFY(id);
                validIds.insert(videoId.match(*id).hasMatch());
            }
        // The set holds the outcomes and not the ids, so it equals {true, false} only when at
        // least one id is well formed and at least one is not. Even a malformed id has to decipher
        // first.
        QCOMPARE(validIds, (QSet<bool> { true, false }));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // Checks that the two services fit together: a title taken from the catalogue is searched for
    // in the movie database, and the first hit's id is used to ask for the cast. A title known to
    // only one of them breaks the chain.
    void movieDatabaseOperations()
    {
        const auto popular = READ(TMDbPersonSearchResponse, "getPopularActors", m_tmdb->getPopularActors(2, c, d));
        QVERIFY(popular && !popular->results.isEmpty());
        // An actor may have no portrait, in which case fullProfileUrl() gives no value and nothing
        // is fetched.
        for (const Actor &a : popular->results)
            if (const auto url = m_tmdb->fullProfileUrl(a))
                serves(QStringLiteral("portrait"), *url);
        READ(TMDbPersonSearchResponse, "searchPerson", m_tmdb->searchPerson(QStringLiteral("park"), c, d));
        const auto movie = READ(Movie, "getMovieDetail", m_api->getMovieDetail(1390, c, d));
        const auto found = READ(TMDbMovieSearchResponse, "searchMovie",
            m_tmdb->searchMovie(movie->movietitle, movie->movieyear.toInt(), c, d));
        QVERIFY(found && !found->results.isEmpty());
        const auto cast
            = READ(TMDbCreditsResponse, "getMovieCredits", m_tmdb->getMovieCredits(found->results.first().id, c, d));
        QVERIFY(cast && !cast->cast.isEmpty());
        const auto series = READ(Series, "getSeriesDetail", m_api->getSeriesDetail(3012, c, d));
        // The search narrowed by year only has to be readable. The one without a year must find
        // something, because its first result supplies the id for the credits.
        READ(TMDbTvSearchResponse, "searchTvSeries (year)",
            m_tmdb->searchTvSeries(series->seriestitle, series->seriesyear.toInt(), c, d));
        const auto tv = READ(
            TMDbTvSearchResponse, "searchTvSeries", m_tmdb->searchTvSeries(series->seriestitle, std::nullopt, c, d));
        QVERIFY(tv && !tv->results.isEmpty());
        READ(TMDbCreditsResponse, "getTvSeriesCredits", m_tmdb->getTvSeriesCredits(tv->results.first().id, c, d));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // Refusals and faults reach the client as the texts its screens show.
    void failuresReadAsTheClientExpects()
    {
        // A wrong password is an ordinary, readable answer with success false, so READ fits. The
        // stale token below makes the call itself fail.
        const auto refused = READ(LoginResponse, "login (wrong password)",
            m_api->login(QStringLiteral("demo@zentri.local"), QStringLiteral("wrong"), c, d));
        QVERIFY(refused && !refused->success);
        // await() is used directly because an error is the expected outcome; READ would add it to
        // m_failures and fail the slot.
        const auto stale = await<LoginResponse>([&](QObject *c, ApiCallback<LoginResponse> d) {
            return m_api->getUserInfo(QStringLiteral("Bearer stale-token"), c, d);
        });
        QVERIFY(!stale.ok());
        QCOMPARE(friendlyApiError(stale.error()), QStringLiteral("Login ပြန်ဝင်ပေးပါ။"));
        // Plants a single fault: with `times` at 1, the next request to that path gets status 503
        // and this message, and later ones are served normally. The admin address lies under
        // service(), not under api().
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/faults"),
            QJsonDocument(QJsonObject { { QStringLiteral("path"), QStringLiteral("/api/gemini/support") },
                { QStringLiteral("status"), 503 }, { QStringLiteral("message"), QStringLiteral("ခဏနေ ပြန်မေးပါ") },
                { QStringLiteral("times"), 1 } }));
        const auto busy = await<SupportAiResponse>([&](QObject *c, ApiCallback<SupportAiResponse> d) {
            return m_api->getSupportAssistantResponse(QStringLiteral("hello"), c, d);
        });
        QVERIFY(!busy.ok());
        // The text planted with the fault must reach the screen word for word, not be replaced by
        // a general message for status 503.
        QCOMPARE(friendlyApiError(busy.error()), QStringLiteral("ခဏနေ ပြန်မေးပါ"));
        const auto movie = READ(Movie, "getMovieDetail", m_api->getMovieDetail(1390, c, d));
        // The prompt has the form "Title (Year) Movie", for example "Iron Man (2008) Movie". Built
        // from a catalogue title, it must yield a summary that names the movie; the made-up title
        // used earlier only needed a readable answer.
        const auto summary = READ(GeminiSummaryResponse, "getGeminiMovieSummary",
            m_api->getGeminiMovieSummary(m_auth,
                QJsonObject { { QStringLiteral("prompt"),
                    movie->movietitle + QStringLiteral(" (") + movie->movieyear + QStringLiteral(") Movie") } },
                c, d));
        QVERIFY(summary && summary->summary && summary->summary->contains(movie->movietitle));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

    // The check above would notice a broken answer: a malformed one is refused by the reader.
    void brokenAnswerIsNoticed()
    {
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/faults"),
            QJsonDocument(QJsonObject { { QStringLiteral("path"), QStringLiteral("/api/get/collection") },
                { QStringLiteral("malformedJson"), true }, { QStringLiteral("times"), 1 } }));
        // READ is used on purpose although failure is expected, because the point is to show that
        // it records a refused answer.
        const auto broken = READ(QList<EditorCollection>, "getEditorCollections", m_api->getEditorCollections(c, d));
        QVERIFY(!broken.ok());
        // Exactly one entry is expected, so the list has to be empty when this slot begins. It is
        // cleared afterwards so that the intended failure does not count against the next slot.
        QCOMPARE(m_failures.size(), 1);
        m_failures.clear();
    }

    // Every link handed out above is fetched with Range from the sandbox.
    void everyDecipheredLinkIsServed()
    {
        // Guards against passing with nothing to fetch. The links come from the earlier slots, so
        // running this one alone fails here.
        QVERIFY(m_links.size() > 40);
        // as_const keeps the range loop from detaching, and so copying, the shared Qt list.
        for (const auto &[from, url] : std::as_const(m_links))
            serves(from, url);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }

private:
    // Pages through `holder` (up to a few pages: over loopback each request costs tens of
    // milliseconds) and returns the size the list reports, or -1 after a failure.
    template <typename Item> qint64 readList(TitleListHolder<Item> &holder, const QString &name)
    {
        constexpr int kPagesRead = 4;
        // The first pass requests nothing: it waits for the page the holder is already loading.
        // Later passes wait for the page asked for by fetchNext() at the end of the previous pass,
        // so isLoading has to be set by the time that call returns.
        for (int pages = 1;; ++pages) {
            QEventLoop loop;
            const auto connection = connect(&holder, &TitleListSignals::stateChanged, &loop, [&] {
                if (!holder.state().isLoading)
                    loop.quit();
            });
            // When the page is already in, no further signal may come, and entering the loop would
            // then wait for ever. No events are handled between connecting and this test, so a
            // change cannot slip past.
            if (holder.state().isLoading)
                loop.exec();
            disconnect(connection);
            if (holder.state().error) {
                m_failures << QStringLiteral("%1 page %2: %3").arg(name).arg(pages).arg(*holder.state().error);
                return -1;
            }
            // The limit is tested before more is requested, so at most four pages are read and
            // fetchNext() is called at most three times.
            if (!holder.state().hasMore || pages == kPagesRead)
                break;
            holder.fetchNext();
        }
        const auto &state = holder.state();
        QSet<qint64> ids;
        for (const Item &item : state.items)
            ids.insert(item.id);
        // A set keeps each id once, so it is smaller than the list as soon as a title repeats,
        // within a page or across pages: 60 titles with 59 different ids are reported.
        if (ids.size() != state.items.size())
            m_failures << name + QStringLiteral(": a title comes twice");
        // The total can be compared only when the list was read to its end. A long list cut off at
        // the page limit still has more to come and is not judged.
        if (!state.hasMore && state.total != state.items.size())
            m_failures
                << QStringLiteral("%1: total %2 but %3 titles").arg(name).arg(state.total).arg(state.items.size());
        return state.total;
    }

    // Records a deciphered member; `isLink` members are fetched at the end.
    void take(const QString &from, const DecryptResult &r, bool isLink = true)
    {
        // The label in `from` is all that tells the failures apart. A member that does not
        // decipher is not queued, so it is reported once and not a second time by the fetching
        // slot.
        if (!r) {
            m_failures << from + QStringLiteral(": does not decipher: ") + r.error().reason;
            return;
        }
        if (isLink)
            m_links << qMakePair(from, r.value());
    }

    // Takes the key first, the reverse of decryptWithKey(), so mind the order when calling either
    // one directly.
    static DecryptResult decipher(const QByteArray &key, const QString &text)
    {
        return Encrypter::decryptWithKey(text, key);
    }

    // Asks for the first 1024 bytes only, which keeps large media files cheap to check, and sends
    // no token, so the address has to work without a login.
    void serves(const QString &from, const QString &url)
    {
        const HttpResult r = m_http.get(url, {}, "0-1023");
        // 206 means the range was honoured and 200 that the whole body came; both are accepted.
        // HttpResult starts with status 0, so an exchange that never set a status is reported as
        // well. A playlist must also begin with its standard header line, which is looked at only
        // when the status was good.
        if (r.status != 206 && r.status != 200)
            m_failures << QStringLiteral("%1: %2 answered %3").arg(from, url).arg(r.status);
        else if (url.contains(QLatin1String(".m3u8")) && !r.body.startsWith("#EXTM3U"))
            m_failures << QStringLiteral("%1: %2 is not a playlist").arg(from, url);
    }

    // Members are destroyed in reverse order, so the process is declared first to outlive the
    // clients and services that talk to it.
    SandboxProcess m_sandbox;
    TestHttp m_http;
    DeploymentSettings m_settings;
    // Declared before the service built on it, so that the service is destroyed first. The TMDb
    // pair below keeps the same order.
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<HttpClient> m_tmdbClient;
    std::unique_ptr<TMDbApiService> m_tmdb;
    QString m_auth;
    QStringList m_failures;
    // Pairs of a label for messages and a deciphered address, added by take() and fetched in the
    // last slot.
    QList<QPair<QString, QString>> m_links;
};

// The guiless main creates a QCoreApplication, which provides the event handling the waits depend
// on without needing a display. Filling and saving a QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestClientContract)
#include "tst_client_contract.moc"
