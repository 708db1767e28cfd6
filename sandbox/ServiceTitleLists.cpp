/*
 * Registers the category, search and popular routes for movies or series. installMovies and
 * installSeries each call it with their own kind, which picks the paths and is passed on to every
 * catalogue query; ids are found first, then one page of them is turned into JSON.
 */
#include "HttpHelpers.h"
#include "SandboxContext.h"
#include "ServiceApi.h"

#include <QJsonArray>
#include <QJsonDocument>

using http::intParam;
using http::pageOf;
using http::param;
using http::sendError;
using http::sendJson;

void ServiceApi::installTitleLists(httplib::Server &s, TitleKind kind)
{
    const Catalogue &c = m_ctx.catalogue;
    const bool movies = kind == TitleKind::Movie;
    // Paged categories; one list of each kind has a path of its own.
    const std::string categories
        = movies ? R"(/get/mobile/movies/([A-Za-z0-9_-]+))" : R"(/get/mobile/series/([A-Za-z0-9_-]+))";
    // This category is served by its fixed path below, and the general route answers 404 for its
    // word.
    const QString ownPathWord = movies ? QStringLiteral("custom-audio") : QStringLiteral("variety");
    get(s, categories.c_str(), [this, &c, kind, ownPathWord](const httplib::Request &req, httplib::Response &res) {
        // category fills ids and returns false for a word it does not know.
        QList<int> ids;
        const QString word = http::qstr(req.matches[1]);
        if (word == ownPathWord || !c.category(kind, word, ids))
            return sendError(res, 404, QStringLiteral("Unknown category."));
        sendJson(res, c.page(kind, ids, pageOf(req), m_ctx.origins));
    });
    get(s, movies ? "/get/mobile/custom/audio" : "/get/series/variety",
        [this, &c, kind, ownPathWord](const httplib::Request &req, httplib::Response &res) {
            QList<int> ids;
            c.category(kind, ownPathWord, ids);
            sendJson(res, c.page(kind, ids, pageOf(req), m_ctx.origins));
        });
    get(s, movies ? "/get/search/movies" : "/get/search/series",
        [this, &c, kind](const httplib::Request &req, httplib::Response &res) {
            sendJson(res, c.page(kind, c.search(kind, param(req, "query")), pageOf(req), m_ctx.origins));
        });
    // Popular periods: a POST whose page travels in the query; a plain list answers.
    post(s, movies ? R"(/movies/popular/(today|weekly|monthly))" : R"(/series/popular/(today|weekly|monthly))",
        [this, &c, kind](const httplib::Request &req, httplib::Response &res) {
            // The route's pattern admits just these three periods, so no check is needed here.
            // Unlike the routes above, the slice is cut here and sent through list, not page.
            const QList<int> ids = c.popular(kind, http::qstr(req.matches[1]));
            sendJson(res, c.list(kind, pageSlice(ids, pageOf(req), Catalogue::kPageSize), m_ctx.origins));
        });
}
