/*
 * Serves the sandbox's sample media, drawn pictures, small web pages and admin commands, all from
 * one shared SandboxContext. The install methods only register handlers; the work is done later,
 * when httplib calls them on its worker threads. Handlers reach the context through the captured
 * this, so both this object and the context must outlive the server. Picture handlers look up an
 * entry, then draw or fetch a PNG and finish in sendPng, or answer 404. The admin posts change
 * faults, accounts and the update record, and later requests see the change at once because
 * handlers read the context afresh.
 */
#include "SharedRoutes.h"

#include "HttpHelpers.h"
#include "SandboxContext.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

// Lets the client cache a picture for 86400 seconds, which is 24 hours, so a picture redrawn under
// the same URL may not be seen until then. The bytes are copied into the response, so a temporary
// array may be passed.
void sendPng(httplib::Response &res, const QByteArray &png)
{
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(png.constData(), static_cast<size_t>(png.size()), "image/png");
}

// Both texts are escaped here, so callers pass plain text, not HTML: "a<b" is shown literally. The
// two-argument arg() fills all places in one pass, so a "%2" inside the title is not taken for the
// body's place.
void sendPage(httplib::Response &res, const QString &title, const QString &body)
{
    const QString html = QStringLiteral(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
        "<style>body{font-family:sans-serif;max-width:40em;margin:3em auto;line-height:1.5}</style>"
        "</head><body><h1>%1</h1><p>%2</p><p><small>Zentri Movie local sandbox</small></p></body></html>")
                             .arg(title.toHtmlEscaped(), body.toHtmlEscaped());
    res.set_content(html.toStdString(), "text/html; charset=utf-8");
}

} // namespace

SharedRoutes::SharedRoutes(SandboxContext &ctx)
    : m_ctx(ctx)
{ }

void SharedRoutes::installMedia(httplib::Server &server)
{
    // Every stream link plays the same clip; every download link downloads it (or the large
    // file): names in the links only make the client's file names realistic.
    // One movie streams the long clip, so that a position saved in whole minutes can be resumed.
    server.Get(R"(/media/stream/long-[^/]+\.mp4)", [this](const httplib::Request &req, httplib::Response &res) {
        http::serveFile(req, res, m_ctx.media.longClipPath(), "video/mp4");
    });
    // Must stay registered after the long- route. httplib takes the first pattern that matches,
    // and this one also matches names such as long-x.mp4, which would then play the short clip.
    server.Get(R"(/media/stream/[^/]+\.mp4)", [this](const httplib::Request &req, httplib::Response &res) {
        http::serveFile(req, res, m_ctx.media.clipPath(), "video/mp4");
    });
    // Unlike the stream patterns, (.+) also accepts slashes, so a download name may span several
    // path segments.
    server.Get(R"(/media/download/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
        http::serveFile(req, res, m_ctx.media.clipPath(), "video/mp4");
    });
    server.Get(R"(/media/large/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
        // An empty path means there is no large file to serve, and the ordinary clip takes its
        // place so that the link still works.
        const QString large = m_ctx.media.largePath();
        http::serveFile(req, res, large.isEmpty() ? m_ctx.media.clipPath() : large, "video/mp4");
    });
    server.Get("/media/hls/index.m3u8", [this](const httplib::Request &req, httplib::Response &res) {
        http::serveFile(
            req, res, m_ctx.media.hlsDir() + QStringLiteral("/index.m3u8"), "application/vnd.apple.mpegurl");
    });
    // The capture can only be a name such as seg004.ts, with exactly three digits and no slash, so
    // the joined path stays inside the HLS directory.
    server.Get(R"(/media/hls/(seg\d{3}\.ts))", [this](const httplib::Request &req, httplib::Response &res) {
        http::serveFile(req, res, m_ctx.media.hlsDir() + QLatin1Char('/') + http::qstr(req.matches[1]), "video/mp2t");
    });
}

void SharedRoutes::installImages(httplib::Server &server)
{
    // Capturing c by reference is valid after this method returns: c is itself a reference, so the
    // lambdas refer to the catalogue in the context, not to a local variable.
    const Catalogue &c = m_ctx.catalogue;
    server.Get(R"(/images/poster/movie-(\d+)\.png)", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const CatalogueMovie *m = c.movie(http::qstr(req.matches[1]).toInt());
        if (!m)
            return http::sendError(res, 404);
        sendPng(res,
            m_ctx.art.picture(ArtStudio::Kind::Poster, QStringLiteral("movie-%1").arg(m->id), m->title,
                m->year + QStringLiteral(" • ") + m->quality));
    });
    server.Get(R"(/images/poster/series-(\d+)\.png)", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const CatalogueSeries *s = c.seriesById(http::qstr(req.matches[1]).toInt());
        if (!s)
            return http::sendError(res, 404);
        // The second caption joins year and episode count: a series of 2019 with 12 episode ids
        // reads "2019 • 12 episodes".
        sendPng(res,
            m_ctx.art.picture(ArtStudio::Kind::Poster, QStringLiteral("series-%1").arg(s->id), s->title,
                QStringLiteral("%1 • %2 episodes").arg(s->year).arg(s->episodeIds.size())));
    });
    server.Get(R"(/images/banner/(\d)\.png)", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const int n = http::qstr(req.matches[1]).toInt();
        // The banner list is built for each request from the same tutorial JSON that supplies the
        // titles, so the count and the captions agree.
        const QJsonArray banners = c.tutorialsJson(m_ctx.origins);
        // Banner numbers in the URL start at 1 and array indexes at 0: banner 1 takes element 0.
        // The pattern also lets 0 through, which must be refused here before n - 1 is used as an
        // index.
        if (n < 1 || n > banners.size())
            return http::sendError(res, 404);
        sendPng(res,
            m_ctx.art.picture(ArtStudio::Kind::Banner, QStringLiteral("banner-%1").arg(n),
                banners.at(n - 1).toObject().value(QStringLiteral("title")).toString(),
                QStringLiteral("Zentri Movie tutorial")));
    });
    server.Get(R"(/images/team/([^/]+)\.png)", [this](const httplib::Request &req, httplib::Response &res) {
        // Any name gets a logo, since there is no lookup that could fail. The cut to 60 characters
        // bounds both the picture's name and the text drawn from it.
        const QString team = http::qstr(req.matches[1]).left(60);
        sendPng(res, m_ctx.art.picture(ArtStudio::Kind::TeamLogo, QStringLiteral("team-") + team, team));
    });
    server.Get(R"(/images/channel/(\d+)\.png)", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const int id = http::qstr(req.matches[1]).toInt();
        // The first channel with this id is drawn and the return leaves the whole handler, so the
        // 404 below is reached only when the loop finds none.
        for (const TvChannelEntry &ch : c.channels())
            if (ch.id == id)
                return sendPng(res,
                    m_ctx.art.picture(ArtStudio::Kind::ChannelPoster, QStringLiteral("channel-%1").arg(id), ch.name));
        http::sendError(res, 404);
    });
    server.Get(R"(/images/prize/(\d+)\.png)", [this](const httplib::Request &req, httplib::Response &res) {
        // An empty array is how the lookup says that there is no such prize picture.
        const QByteArray png = m_ctx.mysteryBox.picture(http::qstr(req.matches[1]).toInt());
        if (png.isEmpty())
            return http::sendError(res, 404);
        sendPng(res, png);
    });
    // The id is checked for its form only, ZM and six digits, not against the accounts, so an
    // unknown user also gets an avatar.
    server.Get(R"(/images/avatar/(ZM\d{6})\.png)", [this](const httplib::Request &req, httplib::Response &res) {
        const QString userid = http::qstr(req.matches[1]);
        sendPng(res,
            m_ctx.art.picture(
                ArtStudio::Kind::Avatar, QStringLiteral("avatar-") + userid, QStringLiteral("Demo Viewer")));
    });
    // The capture includes the extension, so the lookup receives the whole file name, such as
    // ZM000123-0a1b2c3d.png.
    server.Get(
        R"(/images/profile/(ZM\d{6}-[0-9a-f]{8}\.png))", [this](const httplib::Request &req, httplib::Response &res) {
            const QByteArray png = m_ctx.accounts.profilePicture(http::qstr(req.matches[1]));
            if (png.isEmpty())
                return http::sendError(res, 404);
            sendPng(res, png);
        });
}

void SharedRoutes::installPages(httplib::Server &server)
{
    // The version is read when the page is opened, so a change made through /__admin/update shows
    // in the title without a restart.
    server.Get("/pages/download", [this](const httplib::Request &, httplib::Response &res) {
        sendPage(res, QStringLiteral("Zentri Movie %1").arg(m_ctx.updateRecord().version),
            QStringLiteral("This is where the new version would be downloaded. The local sandbox has no installer."));
    });
    // The page is made from the digit alone, so it exists for each of 0 to 9, whether or not there
    // is a banner with that number.
    server.Get(R"(/pages/tutorial/(\d))", [](const httplib::Request &req, httplib::Response &res) {
        sendPage(res, QStringLiteral("Tutorial %1").arg(http::qstr(req.matches[1])),
            QStringLiteral("Step-by-step help for the Zentri Movie desktop application."));
    });
    server.Get(R"(/help/([a-z]+))", [](const httplib::Request &req, httplib::Response &res) {
        sendPage(res, QStringLiteral("Help: %1").arg(http::qstr(req.matches[1])),
            QStringLiteral("Answers to common questions about Zentri Movie."));
    });
}

namespace {

// An admin command that takes no input. `curl -X POST` sends neither a body nor a length,
// and httplib would wait for such a body until its read time-out and then answer 400, so
// the handler reads the request itself: it drains a body that was announced (to keep the
// connection usable) and never waits for one that was not.
void postCommand(httplib::Server &server, const char *path, std::function<void()> command)
{
    // The handler outlives this call, so it must own the command; hence the move into the closure.
    server.Post(path,
        [command = std::move(command)](
            const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &content) {
            if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
                content([](const char *, size_t) { return true; });
            // The command returns nothing, so an answer of success means only that it ran to its
            // end.
            command();
            http::sendJson(res, QJsonObject { { QStringLiteral("success"), true } });
        });
}

} // namespace

void SharedRoutes::installAdmin(httplib::Server &server)
{
    // The origins are read per request. They hold the ports really bound, which main fills in only
    // after bind(), so they must not be copied when the route is installed.
    server.Get("/__admin/health", [this](const httplib::Request &, httplib::Response &res) {
        http::sendJson(res,
            QJsonObject { { QStringLiteral("ok"), true }, { QStringLiteral("service"), m_ctx.origins.api },
                { QStringLiteral("replay"), m_ctx.origins.replay }, { QStringLiteral("tmdb"), m_ctx.origins.tmdb },
                { QStringLiteral("faults"), m_ctx.faults.count() } });
    });
    server.Post("/__admin/faults", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &parseError);
        if (!doc.isObject())
            return http::sendError(
                res, 400, QStringLiteral("Body must be a JSON object: a rule or {\"rules\": [...]}."));
        // Both accepted forms end up in one list: a single rule becomes a list of one, and
        // {"rules": []} gives an empty list that adds nothing and still succeeds. An entry that is
        // not an object becomes an empty object and is left to FaultRule::fromJson.
        QList<QJsonObject> objects;
        if (doc.object().contains(QStringLiteral("rules"))) {
            for (const QJsonValue &v : doc.object().value(QStringLiteral("rules")).toArray())
                objects << v.toObject();
        } else {
            objects << doc.object();
        }
        // Parse all rules before adding any. If the second of three is bad, the 400 leaves the
        // injector as it was, not with the first rule already active.
        QList<FaultRule> rules;
        for (const QJsonObject &o : objects) {
            QString error;
            const std::optional<FaultRule> rule = FaultRule::fromJson(o, &error);
            if (!rule)
                return http::sendError(res, 400, error);
            rules << *rule;
        }
        for (const FaultRule &r : rules)
            m_ctx.faults.add(r);
        // The count is the injector's total, including rules that were there before this request.
        http::sendJson(res,
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("count"), m_ctx.faults.count() } });
    });
    postCommand(server, "/__admin/faults/clear", [this] { m_ctx.faults.clear(); });
    server.Get("/__admin/error-reports",
        [this](const httplib::Request &, httplib::Response &res) { http::sendJson(res, m_ctx.errorReports.toJson()); });
    // Goes back to the state tests start from. Rules given with --fault on the command line are
    // dropped too, as they live in the same injector. The update record is rebuilt from the
    // settings, which already contain the command-line overrides that main applied.
    postCommand(server, "/__admin/reset", [this] {
        m_ctx.faults.clear();
        m_ctx.accounts.reset();
        m_ctx.errorReports.clear();
        m_ctx.mysteryBox.reset();
        m_ctx.setUpdateRecord(
            UpdateRecord { m_ctx.settings.macVersion, m_ctx.settings.macShow, m_ctx.settings.macForce });
    });
    // Changes only the fields that are present, starting from the current record: {"force": 1}
    // keeps version and show. A body that is not a JSON object reads as empty and changes nothing.
    server.Post("/__admin/update", [this](const httplib::Request &req, httplib::Response &res) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        UpdateRecord u = m_ctx.updateRecord();
        if (o.contains(QStringLiteral("version")))
            u.version = o.value(QStringLiteral("version")).toString();
        // Stored as 0 or 1, whatever number is sent: 5 becomes 1.
        if (o.contains(QStringLiteral("show")))
            u.show = o.value(QStringLiteral("show")).toInt() ? 1 : 0;
        if (o.contains(QStringLiteral("force")))
            u.force = o.value(QStringLiteral("force")).toInt() ? 1 : 0;
        m_ctx.setUpdateRecord(u);
        http::sendJson(res, QJsonObject { { QStringLiteral("success"), true } });
    });
}

void SharedRoutes::installNotFound(httplib::Server &server)
{
    // httplib calls this for error statuses, including those set by handlers of its own accord. An
    // answer that already has a body, or streams one through a content provider, must pass
    // unchanged, or its specific message would be replaced.
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty() || res.content_provider_)
            return;
        // Other statuses without a body keep their empty answer.
        if (res.status == 404)
            http::sendError(res, 404, QStringLiteral("Not found."));
    });
}
