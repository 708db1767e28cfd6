/*
 * Answers people, title and credits requests over HTTP with JSON built from the sandbox's
 * catalogue. install() registers the handlers, and each one under "/3" calls keyAccepted() before
 * anything else, while the picture route asks for no key. Titles go out with a base number added
 * to their catalogue id, and the credits routes subtract it again to find the title. The handlers
 * keep this object and the catalogue by reference, so both must live as long as the server can
 * call them.
 */
#include "MovieDatabaseApi.h"

#include "HttpHelpers.h"
#include "SandboxContext.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Movies and series are numbered apart in the answers: catalogue id 12 becomes 500012 as a movie
// and 800012 as a series. Search and credits must use the same bases, or an id found by a search
// could not be looked up.
constexpr int kMovieIdBase = 500000;
constexpr int kTvIdBase = 800000;
constexpr int kPeoplePerPage = 20;

// The character key is left out when the argument is null, as in people lists; an empty but
// non-null string is still written. Popularity falls by 0.1 for each id above 7000, so 7000 gives
// 100 and 7010 gives 99. The profile path has the file name that the picture route below matches,
// or is null for an actor without a picture.
QJsonObject actorJson(const CatalogueActor &a, const QString &character = QString())
{
    QJsonObject o { { QStringLiteral("adult"), false }, { QStringLiteral("id"), a.id },
        { QStringLiteral("name"), a.name }, { QStringLiteral("known_for_department"), QStringLiteral("Acting") },
        { QStringLiteral("popularity"), 100.0 - (a.id - 7000) / 10.0 },
        { QStringLiteral("profile_path"),
            a.hasPicture ? QJsonValue(QStringLiteral("/person-%1.png").arg(a.id)) : QJsonValue(QJsonValue::Null) } };
    if (!character.isNull())
        o.insert(QStringLiteral("character"), character);
    return o;
}

// Cuts one page out of the full list: page 2 covers positions 20 to 39. A page past the end has
// empty results but still the true totals. The page must be at least 1, since 0 would start at
// position -20; the callers see to that.
QJsonObject peoplePage(const QList<const CatalogueActor *> &people, int page)
{
    QJsonArray results;
    const qsizetype from = qsizetype(page - 1) * kPeoplePerPage;
    for (qsizetype i = from; i < std::min<qsizetype>(people.size(), from + kPeoplePerPage); ++i)
        results.append(actorJson(*people.at(i)));
    return QJsonObject { { QStringLiteral("page"), page }, { QStringLiteral("results"), results },
        { QStringLiteral("total_pages"), lastPage(people.size(), kPeoplePerPage) },
        { QStringLiteral("total_results"), people.size() } };
}

} // namespace

MovieDatabaseApi::MovieDatabaseApi(SandboxContext &ctx)
    : m_ctx(ctx)
{ }

// On false the 401 answer has already been written, so the caller just returns. When no key is set
// up every request is refused, even one that sends no key and would otherwise compare equal.
bool MovieDatabaseApi::keyAccepted(const httplib::Request &req, httplib::Response &res) const
{
    if (http::param(req, "api_key") == m_ctx.settings.tmdbApiKey && !m_ctx.settings.tmdbApiKey.isEmpty())
        return true;
    http::sendJson(res,
        QJsonObject { { QStringLiteral("status_code"), 7 },
            { QStringLiteral("status_message"), QStringLiteral("Invalid API key: You must be granted a valid key.") },
            { QStringLiteral("success"), false } },
        401);
    return false;
}

void MovieDatabaseApi::install(httplib::Server &server)
{
    const Catalogue &c = m_ctx.catalogue;
    server.Get("/3/person/popular", [this, &c](const httplib::Request &req, httplib::Response &res) {
        if (!keyAccepted(req, res))
            return;
        // Clamped while still 64 bits wide, so a huge number becomes 500 and is not cut to some
        // other value by the cast.
        const int page = static_cast<int>(std::clamp<qint64>(http::intParam(req, "page", 1), 1, 500));
        QList<const CatalogueActor *> people;
        for (const CatalogueActor &a : c.actors())
            people << &a;
        http::sendJson(res, peoplePage(people, page));
    });
    server.Get("/3/search/person", [this, &c](const httplib::Request &req, httplib::Response &res) {
        if (!keyAccepted(req, res))
            return;
        const QString q = http::param(req, "query").trimmed();
        QList<const CatalogueActor *> people;
        // An empty text is contained in every name, so without this test a blank query would list
        // all actors.
        if (!q.isEmpty())
            for (const CatalogueActor &a : c.actors())
                if (a.name.contains(q, Qt::CaseInsensitive))
                    people << &a;
        http::sendJson(res, peoplePage(people, static_cast<int>(std::max<qint64>(1, http::intParam(req, "page", 1)))));
    });
    // Title searches: name contains the query, optionally of one year.
    const auto titleSearch = [this](auto titles, const char *yearField, const char *nameKey, const char *dateKey,
                                 int idBase, const char *dateSuffix) {
        // Builds one handler for both movies and series. The arguments are captured by value
        // because they are gone once titleSearch() returns; titles is a pointer, so the list
        // behind it is not copied.
        return [this, titles, yearField, nameKey, dateKey, idBase, dateSuffix](
                   const httplib::Request &req, httplib::Response &res) {
            if (!keyAccepted(req, res))
                return;
            const QString q = http::param(req, "query").trimmed();
            const QString year = http::param(req, yearField).trimmed();
            QJsonArray results;
            for (const auto &t : *titles) {
                // A title not marked as known to the movie database is passed over even when its
                // name matches, and a blank query finds nothing.
                if (!t.knownToMovieDatabase || q.isEmpty() || !t.title.contains(q, Qt::CaseInsensitive))
                    continue;
                if (!year.isEmpty() && t.year != year)
                    continue;
                // The catalogue gives only a year, so a fixed month and day are added: "2021"
                // becomes "2021-06-15" for a movie. All matches go out as one page, and a page
                // field in the request is not read.
                results.append(
                    QJsonObject { { QStringLiteral("id"), idBase + t.id }, { QLatin1String(nameKey), t.title },
                        { QLatin1String(dateKey), t.year + QLatin1String(dateSuffix) } });
            }
            http::sendJson(res,
                QJsonObject { { QStringLiteral("page"), 1 }, { QStringLiteral("results"), results },
                    { QStringLiteral("total_pages"), 1 }, { QStringLiteral("total_results"), results.size() } });
        };
    };
    server.Get("/3/search/movie", titleSearch(&c.movies(), "year", "title", "release_date", kMovieIdBase, "-06-15"));
    server.Get(
        "/3/search/tv", titleSearch(&c.series(), "first_air_date_year", "name", "first_air_date", kTvIdBase, "-03-01"));
    // One handler serves both credits routes, with the flag choosing the id base and the list to
    // search.
    const auto credits = [this, &c](bool movie) {
        return [this, &c, movie](const httplib::Request &req, httplib::Response &res) {
            if (!keyAccepted(req, res))
                return;
            // Turns the public id back into the catalogue's: 500012 on the movie route becomes 12.
            const int id = http::qstr(req.matches[1]).toInt() - (movie ? kMovieIdBase : kTvIdBase);
            QList<int> cast;
            if (movie) {
                if (const CatalogueMovie *m = c.movie(id); m && m->knownToMovieDatabase)
                    cast = m->cast;
            } else if (const CatalogueSeries *s = c.seriesById(id); s && s->knownToMovieDatabase) {
                cast = s->cast;
            }
            // An unknown id, a title not known to the movie database and a title without a cast
            // all end here with the same 404.
            if (cast.isEmpty()) {
                http::sendJson(res,
                    QJsonObject { { QStringLiteral("status_code"), 34 },
                        { QStringLiteral("status_message"),
                            QStringLiteral("The resource you requested could not be found.") },
                        { QStringLiteral("success"), false } },
                    404);
                return;
            }
            // Each id in a cast list must belong to an actor of the catalogue, because the pointer
            // found for it is dereferenced.
            QJsonArray a;
            for (const int actorId : cast)
                a.append(actorJson(*c.actor(actorId), c.character(id, actorId)));
            // The base is added again, so the answer carries the id that was asked for.
            http::sendJson(res,
                QJsonObject { { QStringLiteral("id"), id + (movie ? kMovieIdBase : kTvIdBase) },
                    { QStringLiteral("cast"), a }, { QStringLiteral("crew"), QJsonArray() } });
        };
    };
    server.Get(R"(/3/movie/(\d+)/credits)", credits(true));
    server.Get(R"(/3/tv/(\d+)/credits)", credits(false));

    // Image server: any size word, pictures drawn from the person id.
    server.Get(R"(/t/p/[a-z0-9]+/person-(\d+)\.png)", [this, &c](const httplib::Request &req, httplib::Response &res) {
        // The size word in the path is matched but not captured, so every size gets the same
        // picture.
        const CatalogueActor *a = c.actor(http::qstr(req.matches[1]).toInt());
        // Agrees with actorJson(), which gives such an actor a null profile path.
        if (!a || !a->hasPicture)
            return http::sendError(res, 404);
        const QByteArray png
            = m_ctx.art.picture(ArtStudio::Kind::Portrait, QStringLiteral("person-%1").arg(a->id), a->name);
        res.set_content(png.constData(), static_cast<size_t>(png.size()), "image/png");
    });
}
