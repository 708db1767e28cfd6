/*
 * Serves an account's favourites, recent titles and stream and download history. The routes of one
 * family differ in the account list they work on, so small factory lambdas take a pointer to the
 * Account member and return the handler for it. Reads copy what they need inside accounts.read,
 * edits happen inside accounts.mutate, and the answer is sent after the callback. The recent lists
 * and histories shown here are filled by the link, recent and resume routes of ServiceTitles;
 * historyItemJson turns their entries into JSON with details looked up in the catalogue.
 */
#include "HttpHelpers.h"
#include "SandboxContext.h"
#include "ServiceApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

using http::intParam;
using http::pageOf;
using http::param;
using http::requireInt;
using http::sendError;
using http::sendJson;

namespace {

// Used both for cutting the page and for computing last_page, which must agree.
constexpr int kHistoryPageSize = 15;

// The C locale keeps the text independent of the machine's language settings. AP switches hh to
// the 12-hour clock, so 15:07 is written as "03:07 PM".
QString serviceDate(const QDateTime &at)
{
    // "dd-MM-yyyy hh:mm a": day first, 12-hour clock with AM/PM.
    return QLocale::c().toString(at, QStringLiteral("dd-MM-yyyy hh:mm AP"));
}
} // namespace

// Only ids are stored in an entry; title, quality and image are read from the catalogue at each
// call, so they follow its current state. A title no longer found gives an empty object, which the
// history route drops.
QJsonObject ServiceApi::historyItemJson(const HistoryEntry &e) const
{
    const Catalogue &c = m_ctx.catalogue;
    QJsonObject o;
    o.insert(QStringLiteral("type"), e.type);
    // Everything that is not "movie" is treated as a series. Downloads of episodes are stored with
    // type "episode" and streams with "series", and both carry the series id in titleId.
    if (e.type == QLatin1String("movie")) {
        const CatalogueMovie *m = c.movie(e.titleId);
        if (!m)
            return {};
        o.insert(QStringLiteral("title"), m->title);
        o.insert(QStringLiteral("content_quality"), m->quality);
        o.insert(QStringLiteral("image"),
            QStringLiteral("%1/images/poster/movie-%2.png").arg(m_ctx.origins.service).arg(m->id));
    } else {
        const CatalogueSeries *s = c.seriesById(e.titleId);
        if (!s)
            return {};
        o.insert(QStringLiteral("title"), s->title);
        o.insert(QStringLiteral("content_quality"), s->quality);
        o.insert(QStringLiteral("image"),
            QStringLiteral("%1/images/poster/series-%2.png").arg(m_ctx.origins.service).arg(s->id));
        // An entry whose id travels as text has its season as text too, as older entries do.
        o.insert(QStringLiteral("season"),
            e.idAsText ? QJsonValue(QString::number(s->seasonNumber)) : QJsonValue(s->seasonNumber));
        // Episode id 0 means none was recorded, and the series' first episode stands in. value(0)
        // returns 0 for a series without episodes, where at(0) would be out of range. If the
        // lookup finds nothing, the field is left out.
        const CatalogueEpisode *ep = c.episode(e.episodeId ? e.episodeId : s->episodeIds.value(0));
        if (ep)
            o.insert(QStringLiteral("episode"), ep->name);
    }
    // The flag decides the JSON type, not the value: title 12 is sent as "12" or as 12.
    o.insert(QStringLiteral("id"), e.idAsText ? QJsonValue(QString::number(e.titleId)) : QJsonValue(e.titleId));
    // This is the variant that was played or fetched, while content_quality above describes the
    // title itself.
    o.insert(QStringLiteral("quality"), e.hq ? QStringLiteral("hq") : QStringLiteral("normal"));
    // A stored date text is passed on unchanged; otherwise the timestamp is formatted in the local
    // time zone.
    o.insert(QStringLiteral("date"), e.rawDate.isEmpty() ? serviceDate(e.at.toLocalTime()) : e.rawDate);
    return o;
}

void ServiceApi::installLibrary(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    // Favourite and recent lists: POSTs whose page travels in the query string.
    const auto moviesList = [this, &c](QList<int> Account::*member) {
        // The ids are copied out under the account and the page is built from the copy afterwards,
        // in stored order. The returned handler holds the member pointer by value, so it does not
        // depend on the factory's locals.
        return [this, &c, member](const httplib::Request &req, httplib::Response &res, const QString &token) {
            QList<int> ids;
            m_ctx.accounts.read(token, [&](const Account &a) { ids = a.*member; });
            sendJson(res, c.moviePage(ids, pageOf(req), m_ctx.origins));
        };
    };
    const auto seriesList = [this, &c](QList<int> Account::*member) {
        return [this, &c, member](const httplib::Request &req, httplib::Response &res, const QString &token) {
            QList<int> ids;
            m_ctx.accounts.read(token, [&](const Account &a) { ids = a.*member; });
            sendJson(res, c.seriesPage(ids, pageOf(req), m_ctx.origins));
        };
    };
    postAuthed(s, "/get/fav/movies", moviesList(&Account::favoriteMovies));
    postAuthed(s, "/get/recent/movies", moviesList(&Account::recentMovies));
    postAuthed(s, "/get/fav/series", seriesList(&Account::favoriteSeries));
    postAuthed(s, "/get/recent/series", seriesList(&Account::recentSeries));

    // The "id" field of a favourite request, which must name a title of the catalogue.
    const auto requireTitleId = [this](const httplib::Request &req, httplib::Response &res, bool movies, int &id) {
        // A false return means that an error has already been sent, so callers must return without
        // answering again.
        if (!requireInt(req, res, "id", id))
            return false;
        if (movies ? m_ctx.catalogue.movie(id) != nullptr : m_ctx.catalogue.seriesById(id) != nullptr)
            return true;
        sendError(res, 404, QStringLiteral("Title not found."));
        return false;
    };
    // The two arguments must match: a movie list goes with true, a series list with false.
    // Otherwise the id would be checked against the wrong half of the catalogue.
    const auto check = [this, requireTitleId](QList<int> Account::*member, bool movies) {
        return [this, requireTitleId, member, movies](
                   const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            if (!requireTitleId(req, res, movies, id))
                return;
            bool fav = false;
            m_ctx.accounts.read(token, [&](const Account &a) { fav = (a.*member).contains(id); });
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), true },
                    { QStringLiteral("message"),
                        fav ? QStringLiteral("Favorite exists") : QStringLiteral("Favorite not found") } });
        };
    };
    const auto toggle = [this, requireTitleId](QList<int> Account::*member, bool movies) {
        return [this, requireTitleId, member, movies](
                   const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            if (!requireTitleId(req, res, movies, id))
                return;
            bool nowFavorite = false;
            m_ctx.accounts.mutate(token, [&](Account &a) {
                QList<int> &list = a.*member;
                // Removal doubles as the membership test: zero removed means that the title was
                // not a favourite, so it is added in front. With the list 5, 9, toggling 9 leaves
                // 5 and answers success false; toggling 7 gives 7, 5, 9 and success true. A false
                // here therefore reports a removal, not a failure.
                if (list.removeAll(id) == 0) {
                    list.prepend(id);
                    nowFavorite = true;
                }
            });
            // success carries the new favourite flag.
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), nowFavorite },
                    { QStringLiteral("message"),
                        nowFavorite ? QStringLiteral("Added to favorites")
                                    : QStringLiteral("Removed from favorites") } });
        };
    };
    const auto removeRecent = [this](QList<int> Account::*member) {
        return [this, member](const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            // The id is not checked against the catalogue, so an entry whose title is gone can
            // still be removed. An id that is not in the list changes nothing and answers success
            // false.
            if (!requireInt(req, res, "id", id))
                return;
            bool removed = false;
            m_ctx.accounts.mutate(token, [&](Account &a) { removed = (a.*member).removeAll(id) > 0; });
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), removed },
                    { QStringLiteral("message"),
                        removed ? QStringLiteral("Recent list မှ ဖြတ်ပြီးပါပြီ။")
                                : QStringLiteral("This title is not in your recent list.") } });
        };
    };
    postAuthed(s, "/pro/mobile/movies/checkFav", check(&Account::favoriteMovies, true));
    postAuthed(s, "/pro/mobile/movies/saveOrRemoveFav", toggle(&Account::favoriteMovies, true));
    postAuthed(s, "/pro/mobile/series/checkFav", check(&Account::favoriteSeries, false));
    postAuthed(s, "/pro/mobile/series/saveOrRemoveFav", toggle(&Account::favoriteSeries, false));
    postAuthed(s, "/pro/mobile/remove/recent_movie", removeRecent(&Account::recentMovies));
    postAuthed(s, "/pro/mobile/remove/recent_series", removeRecent(&Account::recentSeries));

    // History pages: a JSON body {"page": n}.
    const auto history = [this](QList<HistoryEntry> Account::*member) {
        return [this, member](const httplib::Request &req, httplib::Response &res, const QString &token) {
            // A body that is not a JSON object, or has no page, falls back to page 1. So does a
            // page sent as text, since toInt does not convert strings; zero and negative pages are
            // raised to 1.
            const QJsonValue pageValue
                = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object().value(QStringLiteral("page"));
            const int page = std::max(1, pageValue.toInt(1));
            QJsonArray items;
            int total = 0;
            m_ctx.accounts.read(token, [&](const Account &a) {
                const QList<HistoryEntry> &all = a.*member;
                total = static_cast<int>(all.size());
                // Page 2 starts at index 15 and takes up to 15 entries; a page past the end gives
                // an empty list. The cast widens the product before multiplying, so that a huge
                // page number does not overflow int. Entries without a catalogue title are skipped
                // after the cut, so a page can hold fewer than 15 items while total still counts
                // them.
                for (const HistoryEntry &e : all.mid(qsizetype(page - 1) * kHistoryPageSize, kHistoryPageSize))
                    if (const QJsonObject o = historyItemJson(e); !o.isEmpty())
                        items.append(o);
            });
            sendJson(res,
                QJsonObject { { QStringLiteral("current_page"), page }, { QStringLiteral("data"), items },
                    { QStringLiteral("last_page"), lastPage(total, kHistoryPageSize) },
                    { QStringLiteral("total"), total } });
        };
    };
    postAuthed(s, "/get/stream/history", history(&Account::streams));
    postAuthed(s, "/get/download/history", history(&Account::downloads));
}
