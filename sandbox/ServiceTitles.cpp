/*
 * Serves title details, stream and download links and resume positions for movies and series, and
 * records what an account plays or downloads. A typical handler resolves the id through movieFrom,
 * seriesFrom or episodeFrom, which send the error themselves and return null, then checks
 * availability, updates the account inside accounts.mutate and sends the answer. remember and
 * moveToFront keep the stored lists newest first and bounded; the library routes read those lists
 * later. Resume positions are whole minutes kept per movie or episode id, with -1 standing for
 * none.
 */
#include "HttpHelpers.h"
#include "SandboxContext.h"
#include "ServiceApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using http::intParam;
using http::param;
using http::requireInt;
using http::sendError;
using http::sendJson;

namespace {

// The movie whose first server streams the long clip (resuming a saved minute needs more than
// the 24 s clip).
constexpr int kLongClipMovieId = 1200;

// Applies to streams and downloads separately, as each has its own list.
constexpr qsizetype kHistoryKept = 500;

// Newest entries are in front, so shrinking the list drops the oldest. Repeats are kept: playing a
// title twice leaves two entries, unlike in moveToFront.
void remember(QList<HistoryEntry> &history, HistoryEntry entry)
{
    history.prepend(std::move(entry));
    if (history.size() > kHistoryKept)
        history.resize(kHistoryKept);
}

// Keeps an id at most once: moving 5 to the front of 3, 8, 5 gives 5, 3, 8. Removing first also
// means that a repeat does not push another title out of the 60 that are kept.
void moveToFront(QList<int> &list, int id)
{
    list.removeAll(id);
    list.prepend(id);
    if (list.size() > 60)
        list.resize(60);
}

// The "position" field of the resume saves: whole minutes, zero or more.
bool requirePosition(const httplib::Request &req, httplib::Response &res, int &position)
{
    // As with requireInt, false means that the error has been sent and the caller must just
    // return.
    if (!requireInt(req, res, "position", position))
        return false;
    if (position >= 0)
        return true;
    sendError(res, 422, QStringLiteral("The position must be zero or more."));
    return false;
}

// A stored position (-1: none) as the resume answer: success and the minutes in "message".
QJsonObject resumeAnswer(int minutes)
{
    // Zero is a real saved position and differs from none by the flag alone: -1 gives false with
    // 0, 0 gives true with 0, and 12 gives true with 12.
    return QJsonObject { { QStringLiteral("success"), minutes >= 0 },
        { QStringLiteral("message"), std::max(minutes, 0) } };
}
} // namespace

void ServiceApi::installMovies(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    // Shared list routes are registered first, then those that exist for movies alone.
    installTitleLists(s, TitleKind::Movie);
    get(s, "/get/movies/oscar", [this, &c](const httplib::Request &, httplib::Response &res) {
        sendJson(res, c.moviesJson(c.oscarMovies(), m_ctx.origins));
    });
    get(s, R"(/get/mobile/single/movie/(-?\d+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        // The pattern lets a minus sign through, so a negative id reaches this lookup and its own
        // 404 message. Digits too large for an int convert to 0, which is then looked up like any
        // other id.
        const CatalogueMovie *m = c.movie(http::qstr(req.matches[1]).toInt());
        if (!m)
            return sendError(res, 404, QStringLiteral("Movie not found."));
        sendJson(res, c.movieJson(*m, m_ctx.origins));
    });
    get(s, R"(/get/mobile/related/movie/(.+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        // The lookup key is free text here, whereas the related route for series takes a numeric
        // id.
        sendJson(res, c.moviesJson(c.relatedMovies(http::qstr(req.matches[1])), m_ctx.origins));
    });

    // Null means that the answer has already been sent, for a bad field or an unknown movie. The
    // field name is a parameter because the link routes send "id" and the resume routes
    // "movie_id". The return type is spelled out since nullptr and the pointer would not deduce to
    // one type.
    const auto movieFrom
        = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueMovie * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueMovie *m = c.movie(id);
        if (!m)
            sendError(res, 404, QStringLiteral("Movie not found."));
        return m;
    };
    // Both lists change in one mutate call. The 0 is the unused episode id, and the empty date
    // text makes the history format the timestamp instead.
    const auto recordStream = [this](const QString &token, const CatalogueMovie &m, bool hq) {
        m_ctx.accounts.mutate(token, [&](Account &a) {
            moveToFront(a.recentMovies, m.id);
            remember(a.streams,
                HistoryEntry { QStringLiteral("movie"), m.id, 0, hq, QDateTime::currentDateTime(), {}, false });
        });
    };
    // A download goes into the download history but leaves the recent movies alone.
    const auto recordDownload = [this](const QString &token, const CatalogueMovie &m, bool hq) {
        m_ctx.accounts.mutate(token, [&](Account &a) {
            remember(a.downloads,
                HistoryEntry { QStringLiteral("movie"), m.id, 0, hq, QDateTime::currentDateTime(), {}, false });
        });
    };

    // Stream servers: the normal answer (two or three servers) and the HQ one (HQ copies only).
    const auto streamLinks = [this, movieFrom, recordStream](bool hq) {
        return [this, movieFrom, recordStream, hq](
                   const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "id");
            if (!m)
                return;
            // Each variant has its own availability flag. When it is off, the answer is a bare
            // success false and nothing is recorded.
            if (!(hq ? m->hq : m->linksAvailable))
                return sendJson(res, QJsonObject { { QStringLiteral("success"), false } });
            QList<std::pair<QString, QString>> links;
            if (!hq && !m->serversListed) {
                // success, but not one server: the client offers an empty choice.
            } else if (hq) {
                // The %1 in these paths is left for linkAnswer, which fills in the movie id and
                // enciphers the result.
                links = { { QStringLiteral("hq_server1"), QStringLiteral("stream/hq-%1.mp4") },
                    { QStringLiteral("hq_server2"), QStringLiteral("hls/index.m3u8?hq=%1") } };
                // The third server depends on the id, so both list lengths occur: movie 9 has
                // three HQ servers, movie 10 has two.
                if (m->id % 3 == 0)
                    links.append({ QStringLiteral("hq_server3"), QStringLiteral("stream/hq3-%1.mp4") });
            } else {
                // The first server is an MP4 file and the backup a playlist. Movie 1200 gets the
                // long file here and, its id being even, a third server as well; movie 7 gets two.
                links = { { QStringLiteral("vstream"),
                              m->id == kLongClipMovieId ? QStringLiteral("stream/long-%1.mp4")
                                                        : QStringLiteral("stream/movie-%1.mp4") },
                    { QStringLiteral("vbackup"), QStringLiteral("hls/index.m3u8?movie=%1") } };
                if (m->id % 2 == 0)
                    links.append({ QStringLiteral("freemium"), QStringLiteral("stream/free-%1.mp4") });
            }
            // An empty link list still passes through here and is recorded as a stream, in
            // contrast to the unavailable case above.
            QJsonObject o = linkAnswer(links, m->id);
            if (!hq)
                o.insert(QStringLiteral("download_link"), QJsonValue(QJsonValue::Null));
            // Reached only once the movie and its availability are settled, so refused requests
            // leave no trace in the history.
            recordStream(token, *m, hq);
            sendJson(res, o);
        };
    };
    postAuthed(s, "/get/movie/link", streamLinks(false));
    postAuthed(s, "/get/movie/hq/link", streamLinks(true));
    postAuthed(s, "/get/movie/download/link",
        [this, movieFrom, recordDownload](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "id");
            if (!m)
                return;
            // This refusal carries a message for the user; the HQ one below sends the flag alone.
            if (!m->downloadAvailable)
                return sendJson(res,
                    QJsonObject { { QStringLiteral("success"), false },
                        { QStringLiteral("message"), QStringLiteral("ဒီဇာတ်ကားအတွက် Download link မရှိသေးပါ။") } });
            // The flag is stored with the entry and later shown as quality "normal" or "hq".
            recordDownload(token, *m, false);
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), true },
                    { QStringLiteral("vdownload2"),
                        m_ctx.cipher.encipher(
                            downloadUrl(QStringLiteral("download"), Catalogue::downloadName(*m))) } });
        });
    postAuthed(s, "/get/movie/hq/download/link",
        [this, movieFrom, recordDownload](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "id");
            if (!m)
                return;
            // The same flag opens HQ streams and HQ downloads, independent of downloadAvailable.
            if (!m->hq)
                return sendJson(res, QJsonObject { { QStringLiteral("success"), false } });
            recordDownload(token, *m, true);
            // HQ files use their own name pattern and the "large" kind of URL, where normal
            // downloads take Catalogue::downloadName and "download".
            const QString name = QStringLiteral("%1 (%2) HQ.mp4").arg(m->title, m->year);
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), true },
                    { QStringLiteral("hq_server1"),
                        m_ctx.cipher.encipher(downloadUrl(QStringLiteral("large"), name)) } });
        });
    postAuthed(s, "/pro/mobile/get/movie/resume",
        [this, movieFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "movie_id");
            if (!m)
                return;
            int minutes = -1;
            // The default -1 separates a movie without a saved position from one saved at minute
            // 0.
            m_ctx.accounts.read(token, [&](const Account &a) { minutes = a.movieResume.value(m->id, -1); });
            sendJson(res, resumeAnswer(minutes));
        });
    postAuthed(s, "/pro/mobile/save/movie/resume",
        [this, movieFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "movie_id");
            int position = 0;
            // The movie is tested first and the test stops there when it is null, so a request
            // with two bad fields gets one error, not two.
            if (!m || !requirePosition(req, res, position))
                return;
            // A new position replaces the old one. Saving also moves the movie to the front of the
            // recent list, so this counts as watching even without a new link request.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                a.movieResume.insert(m->id, position);
                moveToFront(a.recentMovies, m->id);
            });
            sendJson(res, QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("message"), position } });
        });
}

void ServiceApi::installSeries(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    installTitleLists(s, TitleKind::Series);
    get(s, R"(/get/mobile/single/series/(-?\d+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const CatalogueSeries *se = c.seriesById(http::qstr(req.matches[1]).toInt());
        if (!se)
            return sendError(res, 404, QStringLiteral("Series not found."));
        // The playlist cipher is handed over here; the related list below is built without it.
        sendJson(res, c.seriesJson(*se, m_ctx.origins, &m_ctx.playlistCipher));
    });
    get(s, R"(/get/mobile/related/series/(-?\d+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, c.seriesListJson(c.relatedSeries(http::qstr(req.matches[1]).toInt()), m_ctx.origins));
    });

    // Follows the same contract as movieFrom: a null result has been answered already.
    const auto seriesFrom
        = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueSeries * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueSeries *se = c.seriesById(id);
        if (!se)
            sendError(res, 404, QStringLiteral("Series not found."));
        return se;
    };
    // Finds an episode by its own id, without regard to a series; a handler that also receives a
    // series id must compare the two itself.
    const auto episodeFrom
        = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueEpisode * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueEpisode *e = c.episode(id);
        if (!e)
            sendError(res, 404, QStringLiteral("Episode not found."));
        return e;
    };

    postAuthed(s, "/get/tv/main/episode/list",
        [this, &c, seriesFrom](const httplib::Request &req, httplib::Response &res, const QString &) {
            const CatalogueSeries *se = seriesFrom(req, res, "id");
            if (!se)
                return;
            QJsonArray a;
            // The order of episodeIds is the order of the answer. Each lookup is dereferenced
            // directly, so every id a series lists must exist in the catalogue.
            for (const int id : se->episodeIds)
                a.append(c.episodeJson(*c.episode(id), m_ctx.origins, m_ctx.playlistCipher));
            sendJson(res, a);
        });
    postAuthed(s, "/pro/mobile/get/recent/episodes",
        [this, &c, seriesFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueSeries *se = seriesFrom(req, res, "id");
            if (!se)
                return;
            QJsonArray a;
            m_ctx.accounts.read(token, [&](const Account &acc) {
                // Recent episodes of all series share one list of up to 60, and those of the
                // requested series are picked out, newest first. Watching much of another series
                // can therefore push this one's episodes out. Ids that are no longer in the
                // catalogue are skipped.
                for (const int id : acc.recentEpisodes)
                    if (const CatalogueEpisode *e = c.episode(id); e && e->seriesId == se->id)
                        a.append(c.episodeJson(*e, m_ctx.origins, m_ctx.playlistCipher));
            });
            sendJson(res, a);
        });
    postAuthed(s, "/get/episode/link",
        [this, &c, seriesFrom, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueSeries *se = seriesFrom(req, res, "serie_id");
            if (!se)
                return;
            const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
            if (!e)
                return;
            // Both ids may be valid and still not belong together, for example an episode of
            // series 4 requested with series 5. The check precedes the mutate call, so a mismatch
            // records nothing.
            if (e->seriesId != se->id)
                return sendError(res, 404, QStringLiteral("Episode not found in this series."));
            // The recent series list and the stream history are updated, but not the recent
            // episodes, which have a route of their own below.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                moveToFront(a.recentSeries, se->id);
                remember(a.streams,
                    HistoryEntry {
                        QStringLiteral("series"), se->id, e->id, false, QDateTime::currentDateTime(), {}, false });
            });
            // The id filled into the paths is the episode's, not the series'. The order is the
            // reverse of that for movies: the playlist comes first and the MP4 file is the backup.
            sendJson(res,
                linkAnswer({ { QStringLiteral("vstream"), QStringLiteral("hls/index.m3u8?episode=%1") },
                               { QStringLiteral("vbackup"), QStringLiteral("stream/episode-%1.mp4") } },
                    e->id));
        });
    postAuthed(s, "/get/episode/download/link",
        [this, &c, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueEpisode *e = episodeFrom(req, res, "id");
            if (!e)
                return;
            // The request names the episode alone, so the series comes from the episode itself. It
            // is used without a null test, which relies on every episode's seriesId naming a
            // series of the catalogue.
            const CatalogueSeries *se = c.seriesById(e->seriesId);
            m_ctx.accounts.mutate(token, [&](Account &a) {
                remember(a.downloads,
                    HistoryEntry {
                        QStringLiteral("episode"), se->id, e->id, false, QDateTime::currentDateTime(), {}, false });
            });
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), true },
                    { QStringLiteral("vdownload2"),
                        m_ctx.cipher.encipher(
                            downloadUrl(QStringLiteral("download"), Catalogue::downloadName(*se, *e))) } });
        });
    postAuthed(s, "/tv/save/episode/recent",
        [this, &c, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
            if (!e)
                return;
            int minutes = -1;
            // One call marks the episode and its series as recent and fetches the saved position,
            // so a player can learn where to resume as it starts. With no saved position minutes
            // stays -1, and the answer has success false although the marking was done.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                moveToFront(a.recentEpisodes, e->id);
                moveToFront(a.recentSeries, e->seriesId);
                minutes = a.episodeResume.value(e->id, -1);
            });
            sendJson(res, resumeAnswer(minutes));
        });
    postAuthed(s, "/pro/mobile/save/episode/resume",
        [this, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
            int position = 0;
            // An unknown episode stops the test before the position is read, which keeps it to one
            // error answer.
            if (!e || !requirePosition(req, res, position))
                return;
            // Just the position is stored; unlike the save for movies, this leaves the recent
            // lists as they are.
            m_ctx.accounts.mutate(token, [&](Account &a) { a.episodeResume.insert(e->id, position); });
            sendJson(res, QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("message"), position } });
        });
}
