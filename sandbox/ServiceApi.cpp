#include "ServiceApi.h"

#include "Assistant.h"
#include "HttpHelpers.h"
#include "SandboxContext.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

using http::intParam;
using http::param;
using http::sendError;
using http::sendJson;

namespace {

constexpr int kHistoryPageSize = 15;
constexpr int kDeviceLimit = 6;
constexpr qint64 kMaxProfileBytes = 5 * 1024 * 1024;

constexpr qsizetype kHistoryKept = 500;

void remember(QList<HistoryEntry> &history, HistoryEntry entry)
{
    history.prepend(std::move(entry));
    if (history.size() > kHistoryKept)
        history.resize(kHistoryKept);
}

void moveToFront(QList<int> &list, int id)
{
    list.removeAll(id);
    list.prepend(id);
    if (list.size() > 60)
        list.resize(60);
}

int pageOf(const httplib::Request &req)
{
    return static_cast<int>(std::clamp<qint64>(intParam(req, "page", 1), 1, 100000));
}

bool requireInt(const httplib::Request &req, httplib::Response &res, const char *name, int &out)
{
    const qint64 v = intParam(req, name, LLONG_MIN);
    if (v == LLONG_MIN) {
        sendError(res, 422, QStringLiteral("The %1 field is required.").arg(QString::fromLatin1(name)));
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The "position" field of the resume saves: whole minutes, zero or more.
bool requirePosition(const httplib::Request &req, httplib::Response &res, int &position)
{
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
    return QJsonObject{{QStringLiteral("success"), minutes >= 0}, {QStringLiteral("message"), std::max(minutes, 0)}};
}

QString serviceDate(const QDateTime &at)
{
    // "dd-MM-yyyy hh:mm a": day first, 12-hour clock with AM/PM.
    return QLocale::c().toString(at, QStringLiteral("dd-MM-yyyy hh:mm AP"));
}

QString isoMicros(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

bool looksLikeEmail(const QString &email)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}$)"));
    return re.match(email).hasMatch();
}

} // namespace

ServiceApi::ServiceApi(SandboxContext &ctx, Assistant &assistant)
    : m_ctx(ctx)
    , m_assistant(assistant)
    , m_prefix(ctx.settings.apiPath().toStdString())
{
}

void ServiceApi::get(httplib::Server &s, const char *path, Handler h)
{
    s.Get(m_prefix + path, std::move(h));
}

void ServiceApi::post(httplib::Server &s, const char *path, Handler h)
{
    s.Post(m_prefix + path, std::move(h));
}

ServiceApi::Handler ServiceApi::authed(AuthedHandler h)
{
    return [this, h = std::move(h)](const httplib::Request &req, httplib::Response &res) {
        const QString token = http::bearerToken(req);
        if (!m_ctx.accounts.read(token, [](const Account &) {})) {
            sendError(res, 401);
            return;
        }
        h(req, res, token);
    };
}

void ServiceApi::postAuthed(httplib::Server &s, const char *path, AuthedHandler h)
{
    post(s, path, authed(std::move(h)));
}

void ServiceApi::getAuthed(httplib::Server &s, const char *path, AuthedHandler h)
{
    get(s, path, authed(std::move(h)));
}

QString ServiceApi::mediaUrl(const QString &path) const
{
    return m_ctx.origins.service + QStringLiteral("/media/") + path;
}

QString ServiceApi::downloadUrl(const QString &kind, const QString &fileName) const
{
    return mediaUrl(kind + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

QJsonObject ServiceApi::linkAnswer(const QList<std::pair<QString, QString>> &links, int id) const
{
    QJsonObject o{{QStringLiteral("success"), true}};
    for (const auto &[member, path] : links)
        o.insert(member, m_ctx.cipher.encipher(mediaUrl(path.arg(id))));
    return o;
}

QJsonObject ServiceApi::userJson(const Account &a) const
{
    QString picture;
    if (a.profileImage == QLatin1String("avatar"))
        picture = QStringLiteral("%1/images/avatar/%2.png").arg(m_ctx.origins.service, a.userid);
    else if (!a.profileImage.isEmpty())
        picture = QStringLiteral("%1/images/profile/%2").arg(m_ctx.origins.service, a.profileImage);
    return QJsonObject{{QStringLiteral("id"), a.id},
                       {QStringLiteral("username"), a.username},
                       {QStringLiteral("userid"), a.userid},
                       {QStringLiteral("email"), a.email},
                       {QStringLiteral("plan"), m_ctx.cipher.encipher(a.plan)},
                       {QStringLiteral("profile_image"), picture}};
}

QJsonObject ServiceApi::historyItemJson(const HistoryEntry &e) const
{
    const Catalogue &c = m_ctx.catalogue;
    QJsonObject o;
    o.insert(QStringLiteral("type"), e.type);
    if (e.type == QLatin1String("movie")) {
        const CatalogueMovie *m = c.movie(e.titleId);
        if (!m)
            return {};
        o.insert(QStringLiteral("title"), m->title);
        o.insert(QStringLiteral("content_quality"), m->quality);
        o.insert(QStringLiteral("image"), QStringLiteral("%1/images/poster/movie-%2.png").arg(m_ctx.origins.service).arg(m->id));
    } else {
        const CatalogueSeries *s = c.seriesById(e.titleId);
        if (!s)
            return {};
        o.insert(QStringLiteral("title"), s->title);
        o.insert(QStringLiteral("content_quality"), s->quality);
        o.insert(QStringLiteral("image"), QStringLiteral("%1/images/poster/series-%2.png").arg(m_ctx.origins.service).arg(s->id));
        o.insert(QStringLiteral("season"), s->seasonNumber);
        const CatalogueEpisode *ep = c.episode(e.episodeId ? e.episodeId : s->episodeIds.value(0));
        if (ep)
            o.insert(QStringLiteral("episode"), ep->name);
    }
    o.insert(QStringLiteral("id"), e.idAsText ? QJsonValue(QString::number(e.titleId)) : QJsonValue(e.titleId));
    o.insert(QStringLiteral("quality"), e.hq ? QStringLiteral("hq") : QStringLiteral("normal"));
    o.insert(QStringLiteral("date"), e.rawDate.isEmpty() ? serviceDate(e.at.toLocalTime()) : e.rawDate);
    return o;
}

void ServiceApi::install(httplib::Server &server)
{
    installAccount(server);
    installMovies(server);
    installSeries(server);
    installLibrary(server);
    installFeatures(server);
}

void ServiceApi::installAccount(httplib::Server &s)
{
    post(s, "/login", [this](const httplib::Request &req, httplib::Response &res) {
        const QString email = param(req, "email").trimmed();
        const QString password = param(req, "password");
        const std::optional<QString> token = m_ctx.accounts.login(email, password);
        if (!token) {
            // success false with an empty token: the client reads it and shows its own
            // "wrong e-mail or password" text.
            sendJson(res, QJsonObject{{QStringLiteral("success"), false},
                                      {QStringLiteral("token"), QString()},
                                      {QStringLiteral("user"), QJsonValue(QJsonValue::Null)}});
            return;
        }
        QJsonObject user;
        m_ctx.accounts.read(*token, [&](const Account &a) { user = userJson(a); });
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("token"), *token}, {QStringLiteral("user"), user}});
    });

    post(s, "/pro/register", [this](const httplib::Request &req, httplib::Response &res) {
        const QString name = param(req, "name").trimmed();
        const QString email = param(req, "email").trimmed();
        const QString password = param(req, "password");
        const auto refuse = [&](const QString &message) {
            sendJson(res, QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}});
        };
        if (name.isEmpty())
            return refuse(QStringLiteral("Name is required."));
        if (!looksLikeEmail(email))
            return refuse(QStringLiteral("Email ပုံစံမမှန်ပါ"));
        if (password.size() < 6 || password.contains(QLatin1Char(' ')))
            return refuse(QStringLiteral("Password must be at least 6 characters without spaces."));
        if (m_ctx.accounts.registerAccount(name, email, password) == AccountStore::RegisterResult::EmailTaken)
            return refuse(QStringLiteral("ဤ Email ဖြင့် အကောင့်ရှိပြီးသားဖြစ်ပါသည်။"));
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("message"), QStringLiteral("အကောင့်ဖွင့်ခြင်း အောင်မြင်ပါသည်။ Login ဝင်ပေးပါ။")}});
    });

    postAuthed(s, "/get/userinfo", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonObject user;
        m_ctx.accounts.read(token, [&](const Account &a) { user = userJson(a); });
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("token"), token}, {QStringLiteral("user"), user}});
    });

    postAuthed(s, "/pro/v2/saveDevice", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const QString androidid = param(req, "androidid").trimmed();
        QString result;
        QString message;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            if (param(req, "userid") != a.userid) {
                result = QStringLiteral("error");
                message = QStringLiteral("This device information does not belong to the signed-in account.");
                return;
            }
            for (SandboxDevice &d : a.devices) {
                if (d.androidid == androidid) {
                    d.type = param(req, "type");
                    d.name = param(req, "name");
                    d.model = param(req, "model");
                    result = QStringLiteral("ok");
                    message = QStringLiteral("Device already registered.");
                    return;
                }
            }
            if (a.devices.size() >= kDeviceLimit) {
                result = QStringLiteral("limit");
                message = QStringLiteral("Device အရေအတွက် ပြည့်နေပါသည်။ Device တစ်လုံးကို Logout လုပ်ပြီးမှ ပြန်ကြိုးစားပါ။");
                return;
            }
            a.devices << SandboxDevice{a.nextDeviceId++, param(req, "type"), param(req, "name"), param(req, "model"), androidid};
            result = QStringLiteral("save");
            message = QStringLiteral("Device saved.");
        });
        sendJson(res, QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("message"), message}});
    });

    postAuthed(s, "/pro/getDevices", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonObject out;
        m_ctx.accounts.read(token, [&](const Account &a) {
            QJsonArray devices;
            for (const SandboxDevice &d : a.devices)
                devices.append(QJsonObject{{QStringLiteral("id"), d.id},
                                           {QStringLiteral("type"), d.type},
                                           {QStringLiteral("name"), d.name},
                                           {QStringLiteral("model"), d.model},
                                           {QStringLiteral("userid"), a.userid},
                                           {QStringLiteral("androidid"), d.androidid}});
            out.insert(QStringLiteral("devices"), devices);
            if (a.lastDeviceLogout.isValid())
                out.insert(QStringLiteral("bind"), a.lastDeviceLogout.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        });
        sendJson(res, out);
    });

    postAuthed(s, "/pro/logoutDevices", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
        int id = 0;
        if (!requireInt(req, res, "id", id))
            return;
        bool ok = false;
        QString message;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            const QDateTime now = QDateTime::currentDateTime();
            const auto it = std::find_if(a.devices.begin(), a.devices.end(), [&](const SandboxDevice &d) { return d.id == id; });
            if (it == a.devices.end()) {
                message = QStringLiteral("Device not found.");
            } else if (a.lastDeviceLogout.isValid() && a.lastDeviceLogout.secsTo(now) < 24 * 3600) {
                message = QStringLiteral("၂၄ နာရီအတွင်း Device တစ်လုံးသာ Logout ထွက်ခွင့်ရှိပါသည်။ နောက်မှ ပြန်ကြိုးစားပါ။");
            } else {
                a.devices.erase(it);
                a.lastDeviceLogout = now;
                ok = true;
                message = QStringLiteral("Device ကို Logout လုပ်ပြီးပါပြီ။");
            }
        });
        sendJson(res, QJsonObject{{QStringLiteral("success"), ok}, {QStringLiteral("message"), message}});
    });

    postAuthed(s, "/pro/upload/profile", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
        QString current;
        m_ctx.accounts.read(token, [&](const Account &a) { current = userJson(a).value(QStringLiteral("profile_image")).toString(); });
        const auto refuse = [&](int status, const QString &message) {
            sendJson(res,
                     QJsonObject{{QStringLiteral("success"), false},
                                 {QStringLiteral("message"), message},
                                 {QStringLiteral("profile_image"), current}},
                     status);
        };
        if (!req.has_file("profile"))
            return refuse(422, QStringLiteral("The profile field is required."));
        const httplib::MultipartFormData file = req.get_file_value("profile");
        if (static_cast<qint64>(file.content.size()) > kMaxProfileBytes)
            return refuse(422, QStringLiteral("The picture may not be larger than 5 MB."));
        // The client's file name and bytes are never stored as sent: the picture is decoded,
        // re-encoded as PNG and saved under a name of our own.
        QImage image = QImage::fromData(QByteArray::fromStdString(file.content));
        if (image.isNull())
            return refuse(422, QStringLiteral("The file is not a picture."));
        if (image.width() > 512 || image.height() > 512)
            image = image.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QString name;
        QJsonObject user;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            name = QStringLiteral("%1-%2.png").arg(a.userid).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
            a.profileImage = name;
            user = userJson(a);
        });
        m_ctx.accounts.storeProfilePicture(name, png);
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("message"), QStringLiteral("Profile picture updated.")},
                                  {QStringLiteral("profile_image"), user.value(QStringLiteral("profile_image"))}});
    });

    get(s, "/v2/get/mac/update", [this](const httplib::Request &, httplib::Response &res) {
        const UpdateRecord u = m_ctx.updateRecord();
        // The change log separates entries with the literal four characters \r\n.
        sendJson(res, QJsonObject{{QStringLiteral("macversion"), u.version},
                                  {QStringLiteral("macdl"), m_ctx.origins.service + QStringLiteral("/pages/download")},
                                  {QStringLiteral("macstatus"),
                                   QStringLiteral("Faster start-up\\r\\nDownloads resume after a restart\\r\\n"
                                                  "ဘာသာပြန်စာတန်းများ ပိုမိုကောင်းမွန်လာပါပြီ")},
                                  {QStringLiteral("macforce"), u.force},
                                  {QStringLiteral("macshow"), u.show}});
    });

    post(s, "/log-error", [](const httplib::Request &req, httplib::Response &res) {
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        const QString message = report.value(QStringLiteral("error_message")).toString().left(200).simplified();
        std::fprintf(stderr, "zentri-sandbox: client error report: %s\n", qPrintable(message));
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}});
    });

    get(s, "/v2/new/get/tutorial", [this](const httplib::Request &, httplib::Response &res) {
        sendJson(res, m_ctx.catalogue.tutorialsJson(m_ctx.origins));
    });
    get(s, "/get/collection", [this](const httplib::Request &, httplib::Response &res) {
        sendJson(res, m_ctx.catalogue.editorCollectionsJson(m_ctx.origins));
    });
}

void ServiceApi::installTitleLists(httplib::Server &s, TitleKind kind)
{
    const Catalogue &c = m_ctx.catalogue;
    const bool movies = kind == TitleKind::Movie;
    // Paged categories; one list of each kind has a path of its own.
    const std::string categories = movies ? R"(/get/mobile/movies/([A-Za-z0-9_-]+))" : R"(/get/mobile/series/([A-Za-z0-9_-]+))";
    const QString ownPathWord = movies ? QStringLiteral("custom-audio") : QStringLiteral("variety");
    get(s, categories.c_str(), [this, &c, kind, ownPathWord](const httplib::Request &req, httplib::Response &res) {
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
    get(s, movies ? "/get/search/movies" : "/get/search/series", [this, &c, kind](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, c.page(kind, c.search(kind, param(req, "query")), pageOf(req), m_ctx.origins));
    });
    // Popular periods: a POST whose page travels in the query; a plain list answers.
    post(s, movies ? R"(/movies/popular/(today|weekly|monthly))" : R"(/series/popular/(today|weekly|monthly))",
         [this, &c, kind](const httplib::Request &req, httplib::Response &res) {
             const QList<int> ids = c.popular(kind, http::qstr(req.matches[1]));
             sendJson(res, c.list(kind, pageSlice(ids, pageOf(req), Catalogue::kPageSize), m_ctx.origins));
         });
}

void ServiceApi::installMovies(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    installTitleLists(s, TitleKind::Movie);
    get(s, "/get/movies/oscar", [this, &c](const httplib::Request &, httplib::Response &res) {
        sendJson(res, c.moviesJson(c.oscarMovies(), m_ctx.origins));
    });
    get(s, R"(/get/mobile/single/movie/(-?\d+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const CatalogueMovie *m = c.movie(http::qstr(req.matches[1]).toInt());
        if (!m)
            return sendError(res, 404, QStringLiteral("Movie not found."));
        sendJson(res, c.movieJson(*m, m_ctx.origins));
    });
    get(s, R"(/get/mobile/related/movie/(.+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, c.moviesJson(c.relatedMovies(http::qstr(req.matches[1])), m_ctx.origins));
    });

    const auto movieFrom = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueMovie * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueMovie *m = c.movie(id);
        if (!m)
            sendError(res, 404, QStringLiteral("Movie not found."));
        return m;
    };
    const auto recordStream = [this](const QString &token, const CatalogueMovie &m, bool hq) {
        m_ctx.accounts.mutate(token, [&](Account &a) {
            moveToFront(a.recentMovies, m.id);
            remember(a.streams, HistoryEntry{QStringLiteral("movie"), m.id, 0, hq, QDateTime::currentDateTime(), {}, false});
        });
    };
    const auto recordDownload = [this](const QString &token, const CatalogueMovie &m, bool hq) {
        m_ctx.accounts.mutate(token, [&](Account &a) {
            remember(a.downloads, HistoryEntry{QStringLiteral("movie"), m.id, 0, hq, QDateTime::currentDateTime(), {}, false});
        });
    };

    // Stream servers: the normal answer (two or three servers) and the HQ one (HQ copies only).
    const auto streamLinks = [this, movieFrom, recordStream](bool hq) {
        return [this, movieFrom, recordStream, hq](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const CatalogueMovie *m = movieFrom(req, res, "id");
            if (!m)
                return;
            if (!(hq ? m->hq : m->linksAvailable))
                return sendJson(res, QJsonObject{{QStringLiteral("success"), false}});
            QList<std::pair<QString, QString>> links;
            if (hq) {
                links = {{QStringLiteral("hq_server1"), QStringLiteral("stream/hq-%1.mp4")},
                         {QStringLiteral("hq_server2"), QStringLiteral("hls/index.m3u8?hq=%1")}};
                if (m->id % 3 == 0)
                    links.append({QStringLiteral("hq_server3"), QStringLiteral("stream/hq3-%1.mp4")});
            } else {
                links = {{QStringLiteral("vstream"), QStringLiteral("stream/movie-%1.mp4")},
                         {QStringLiteral("vbackup"), QStringLiteral("hls/index.m3u8?movie=%1")}};
                if (m->id % 2 == 0)
                    links.append({QStringLiteral("freemium"), QStringLiteral("stream/free-%1.mp4")});
            }
            QJsonObject o = linkAnswer(links, m->id);
            if (!hq)
                o.insert(QStringLiteral("download_link"), QJsonValue(QJsonValue::Null));
            recordStream(token, *m, hq);
            sendJson(res, o);
        };
    };
    postAuthed(s, "/get/movie/link", streamLinks(false));
    postAuthed(s, "/get/movie/hq/link", streamLinks(true));
    postAuthed(s, "/get/movie/download/link", [this, movieFrom, recordDownload](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueMovie *m = movieFrom(req, res, "id");
        if (!m)
            return;
        if (!m->downloadAvailable)
            return sendJson(res, QJsonObject{{QStringLiteral("success"), false},
                                             {QStringLiteral("message"), QStringLiteral("ဒီဇာတ်ကားအတွက် Download link မရှိသေးပါ။")}});
        recordDownload(token, *m, false);
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("vdownload2"),
                                   m_ctx.cipher.encipher(downloadUrl(QStringLiteral("download"), Catalogue::downloadName(*m)))}});
    });
    postAuthed(s, "/get/movie/hq/download/link", [this, movieFrom, recordDownload](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueMovie *m = movieFrom(req, res, "id");
        if (!m)
            return;
        if (!m->hq)
            return sendJson(res, QJsonObject{{QStringLiteral("success"), false}});
        recordDownload(token, *m, true);
        const QString name = QStringLiteral("%1 (%2) HQ.mp4").arg(m->title, m->year);
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("hq_server1"), m_ctx.cipher.encipher(downloadUrl(QStringLiteral("large"), name))}});
    });
    postAuthed(s, "/pro/mobile/get/movie/resume", [this, movieFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueMovie *m = movieFrom(req, res, "movie_id");
        if (!m)
            return;
        int minutes = -1;
        m_ctx.accounts.read(token, [&](const Account &a) { minutes = a.movieResume.value(m->id, -1); });
        sendJson(res, resumeAnswer(minutes));
    });
    postAuthed(s, "/pro/mobile/save/movie/resume", [this, movieFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueMovie *m = movieFrom(req, res, "movie_id");
        int position = 0;
        if (!m || !requirePosition(req, res, position))
            return;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            a.movieResume.insert(m->id, position);
            moveToFront(a.recentMovies, m->id);
        });
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("message"), position}});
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
        sendJson(res, c.seriesJson(*se, m_ctx.origins, &m_ctx.playlistCipher));
    });
    get(s, R"(/get/mobile/related/series/(-?\d+))", [this, &c](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, c.seriesListJson(c.relatedSeries(http::qstr(req.matches[1]).toInt()), m_ctx.origins));
    });

    const auto seriesFrom = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueSeries * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueSeries *se = c.seriesById(id);
        if (!se)
            sendError(res, 404, QStringLiteral("Series not found."));
        return se;
    };
    const auto episodeFrom = [&c](const httplib::Request &req, httplib::Response &res, const char *field) -> const CatalogueEpisode * {
        int id = 0;
        if (!requireInt(req, res, field, id))
            return nullptr;
        const CatalogueEpisode *e = c.episode(id);
        if (!e)
            sendError(res, 404, QStringLiteral("Episode not found."));
        return e;
    };

    postAuthed(s, "/get/tv/main/episode/list", [this, &c, seriesFrom](const httplib::Request &req, httplib::Response &res, const QString &) {
        const CatalogueSeries *se = seriesFrom(req, res, "id");
        if (!se)
            return;
        QJsonArray a;
        for (const int id : se->episodeIds)
            a.append(c.episodeJson(*c.episode(id), m_ctx.origins, m_ctx.playlistCipher));
        sendJson(res, a);
    });
    postAuthed(s, "/pro/mobile/get/recent/episodes", [this, &c, seriesFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueSeries *se = seriesFrom(req, res, "id");
        if (!se)
            return;
        QJsonArray a;
        m_ctx.accounts.read(token, [&](const Account &acc) {
            for (const int id : acc.recentEpisodes)
                if (const CatalogueEpisode *e = c.episode(id); e && e->seriesId == se->id)
                    a.append(c.episodeJson(*e, m_ctx.origins, m_ctx.playlistCipher));
        });
        sendJson(res, a);
    });
    postAuthed(s, "/get/episode/link", [this, &c, seriesFrom, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueSeries *se = seriesFrom(req, res, "serie_id");
        if (!se)
            return;
        const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
        if (!e)
            return;
        if (e->seriesId != se->id)
            return sendError(res, 404, QStringLiteral("Episode not found in this series."));
        m_ctx.accounts.mutate(token, [&](Account &a) {
            moveToFront(a.recentSeries, se->id);
            remember(a.streams, HistoryEntry{QStringLiteral("series"), se->id, e->id, false, QDateTime::currentDateTime(), {}, false});
        });
        sendJson(res, linkAnswer({{QStringLiteral("vstream"), QStringLiteral("hls/index.m3u8?episode=%1")},
                                  {QStringLiteral("vbackup"), QStringLiteral("stream/episode-%1.mp4")}},
                                 e->id));
    });
    postAuthed(s, "/get/episode/download/link", [this, &c, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueEpisode *e = episodeFrom(req, res, "id");
        if (!e)
            return;
        const CatalogueSeries *se = c.seriesById(e->seriesId);
        m_ctx.accounts.mutate(token, [&](Account &a) {
            remember(a.downloads, HistoryEntry{QStringLiteral("episode"), se->id, e->id, false, QDateTime::currentDateTime(), {}, false});
        });
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("vdownload2"),
                                   m_ctx.cipher.encipher(downloadUrl(QStringLiteral("download"), Catalogue::downloadName(*se, *e)))}});
    });
    postAuthed(s, "/tv/save/episode/recent", [this, &c, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
        if (!e)
            return;
        int minutes = -1;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            moveToFront(a.recentEpisodes, e->id);
            moveToFront(a.recentSeries, e->seriesId);
            minutes = a.episodeResume.value(e->id, -1);
        });
        sendJson(res, resumeAnswer(minutes));
    });
    postAuthed(s, "/pro/mobile/save/episode/resume", [this, episodeFrom](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const CatalogueEpisode *e = episodeFrom(req, res, "episode_id");
        int position = 0;
        if (!e || !requirePosition(req, res, position))
            return;
        m_ctx.accounts.mutate(token, [&](Account &a) { a.episodeResume.insert(e->id, position); });
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("message"), position}});
    });
}

void ServiceApi::installLibrary(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    // Favourite and recent lists: POSTs whose page travels in the query string.
    const auto moviesList = [this, &c](QList<int> Account::*member) {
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

    const auto check = [this](QList<int> Account::*member, bool movies) {
        return [this, member, movies](const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            if (!requireInt(req, res, "id", id))
                return;
            if (movies ? !m_ctx.catalogue.movie(id) : !m_ctx.catalogue.seriesById(id))
                return sendError(res, 404, QStringLiteral("Title not found."));
            bool fav = false;
            m_ctx.accounts.read(token, [&](const Account &a) { fav = (a.*member).contains(id); });
            sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                      {QStringLiteral("message"), fav ? QStringLiteral("Favorite exists") : QStringLiteral("Favorite not found")}});
        };
    };
    const auto toggle = [this](QList<int> Account::*member, bool movies) {
        return [this, member, movies](const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            if (!requireInt(req, res, "id", id))
                return;
            if (movies ? !m_ctx.catalogue.movie(id) : !m_ctx.catalogue.seriesById(id))
                return sendError(res, 404, QStringLiteral("Title not found."));
            bool nowFavorite = false;
            m_ctx.accounts.mutate(token, [&](Account &a) {
                QList<int> &list = a.*member;
                if (list.removeAll(id) == 0) {
                    list.prepend(id);
                    nowFavorite = true;
                }
            });
            // success carries the new favourite flag.
            sendJson(res, QJsonObject{{QStringLiteral("success"), nowFavorite},
                                      {QStringLiteral("message"), nowFavorite ? QStringLiteral("Added to favorites")
                                                                              : QStringLiteral("Removed from favorites")}});
        };
    };
    const auto removeRecent = [this](QList<int> Account::*member) {
        return [this, member](const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            if (!requireInt(req, res, "id", id))
                return;
            bool removed = false;
            m_ctx.accounts.mutate(token, [&](Account &a) { removed = (a.*member).removeAll(id) > 0; });
            sendJson(res, QJsonObject{{QStringLiteral("success"), removed},
                                      {QStringLiteral("message"), removed ? QStringLiteral("Recent list မှ ဖြတ်ပြီးပါပြီ။")
                                                                          : QStringLiteral("This title is not in your recent list.")}});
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
            const QJsonValue pageValue = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object().value(QStringLiteral("page"));
            const int page = std::max(1, pageValue.toInt(1));
            QJsonArray items;
            int total = 0;
            m_ctx.accounts.read(token, [&](const Account &a) {
                const QList<HistoryEntry> &all = a.*member;
                total = static_cast<int>(all.size());
                for (const HistoryEntry &e : all.mid(qsizetype(page - 1) * kHistoryPageSize, kHistoryPageSize))
                    if (const QJsonObject o = historyItemJson(e); !o.isEmpty())
                        items.append(o);
            });
            sendJson(res, QJsonObject{{QStringLiteral("current_page"), page},
                                      {QStringLiteral("data"), items},
                                      {QStringLiteral("last_page"), lastPage(total, kHistoryPageSize)},
                                      {QStringLiteral("total"), total}});
        };
    };
    postAuthed(s, "/get/stream/history", history(&Account::streams));
    postAuthed(s, "/get/download/history", history(&Account::downloads));
}

void ServiceApi::installFeatures(httplib::Server &s)
{
    const Catalogue &c = m_ctx.catalogue;
    get(s, "/get/media/by-actor", [this, &c](const httplib::Request &req, httplib::Response &res) {
        const CatalogueActor *actor = c.actorByName(param(req, "name"));
        const QList<int> movies = actor ? c.moviesWithActor(actor->id) : QList<int>();
        const QList<int> series = actor ? c.seriesWithActor(actor->id) : QList<int>();
        const int mp = static_cast<int>(std::max<qint64>(1, intParam(req, "moviesPage", 1)));
        const int sp = static_cast<int>(std::max<qint64>(1, intParam(req, "seriesPage", 1)));
        sendJson(res, QJsonObject{{QStringLiteral("movies"), c.moviePage(movies, mp, m_ctx.origins)},
                                  {QStringLiteral("series"), c.seriesPage(series, sp, m_ctx.origins)}});
    });

    get(s, "/get/football", [this, &c](const httplib::Request &, httplib::Response &res) {
        QJsonArray a;
        for (const FootballFixture &f : c.fixtures()) {
            const auto logo = [&](const QString &team) {
                return QStringLiteral("%1/images/team/%2.png").arg(m_ctx.origins.service, QString::fromLatin1(QUrl::toPercentEncoding(team)));
            };
            a.append(QJsonObject{{QStringLiteral("id"), f.id},
                                 {QStringLiteral("op"), f.home},
                                 {QStringLiteral("op2"), f.away},
                                 {QStringLiteral("flag"), logo(f.home)},
                                 {QStringLiteral("flag2"), logo(f.away)},
                                 {QStringLiteral("date"), f.date},
                                 {QStringLiteral("time"), f.time},
                                 {QStringLiteral("league"), f.league}});
        }
        sendJson(res, a);
    });
    postAuthed(s, "/get/football/live", [this, &c](const httplib::Request &req, httplib::Response &res, const QString &) {
        int id = 0;
        if (!requireInt(req, res, "id", id))
            return;
        const auto it = std::find_if(c.fixtures().cbegin(), c.fixtures().cend(), [&](const FootballFixture &f) { return f.id == id; });
        if (it == c.fixtures().cend())
            return sendError(res, 404, QStringLiteral("Match not found."));
        static const char *labels[] = {"Server 1 • 1080p", "Server 2 • 720p", "Server 3 • Myanmar commentary"};
        QJsonArray a;
        for (int i = 0; i < it->links; ++i) {
            const QString url = i % 2 == 0 ? mediaUrl(QStringLiteral("hls/index.m3u8?match=%1&server=%2").arg(id).arg(i + 1))
                                            : mediaUrl(QStringLiteral("stream/match-%1-%2.mp4").arg(id).arg(i + 1));
            a.append(QJsonObject{{QStringLiteral("quality"), m_ctx.cipher.encipher(QString::fromUtf8(labels[i]))},
                                 {QStringLiteral("link"), m_ctx.cipher.encipher(url)},
                                 {QStringLiteral("success"), true}});
        }
        sendJson(res, a);
    });

    getAuthed(s, "/pro/get/tvchannel", [this, &c](const httplib::Request &, httplib::Response &res, const QString &) {
        QJsonArray a;
        for (const TvChannelEntry &ch : c.channels()) {
            const QString link = ch.type == QLatin1String("youtube")
                ? QStringLiteral("M7lc1UVf-VE")
                : mediaUrl(QStringLiteral("hls/index.m3u8?channel=%1").arg(ch.id));
            a.append(QJsonObject{{QStringLiteral("id"), ch.id},
                                 {QStringLiteral("channelname"), ch.name},
                                 {QStringLiteral("poster"), QStringLiteral("%1/images/channel/%2.png").arg(m_ctx.origins.service).arg(ch.id)},
                                 {QStringLiteral("categories"), ch.categories},
                                 {QStringLiteral("premium"), ch.premium},
                                 {QStringLiteral("link"), m_ctx.cipher.encipher(link)},
                                 {QStringLiteral("referer"), ch.referer},
                                 {QStringLiteral("type"), ch.type.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ch.type)}});
        }
        sendJson(res, a);
    });

    // The assistant answers guests too: the client sends "Bearer " alone when signed out.
    post(s, "/gemini/v2/recommendations", [this](const httplib::Request &req, httplib::Response &res) {
        const QString type = param(req, "type");
        if (!type.isEmpty() && type != QLatin1String("all") && type != QLatin1String("movies") && type != QLatin1String("series"))
            return sendError(res, 422, QStringLiteral("type must be all, movies or series."));
        sendJson(res, m_assistant.recommend(param(req, "prompt"), type.isEmpty() ? QStringLiteral("all") : type));
    });
    post(s, "/gemini/support", [this](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, m_assistant.support(param(req, "prompt")));
    });
    post(s, "/gemini/v2/movie-summary", [this](const httplib::Request &req, httplib::Response &res) {
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        sendJson(res, m_assistant.summary(body.value(QStringLiteral("prompt")).toString()));
    });

    getAuthed(s, "/get/movie-request", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonArray a;
        m_ctx.accounts.read(token, [&](const Account &acc) {
            for (const MovieRequestEntry &r : acc.requests)
                a.append(QJsonObject{{QStringLiteral("id"), r.id},
                                     {QStringLiteral("username"), acc.username},
                                     {QStringLiteral("userid"), acc.userid},
                                     {QStringLiteral("email"), acc.email},
                                     {QStringLiteral("movie_name"), r.name},
                                     {QStringLiteral("movie_year"), r.year},
                                     {QStringLiteral("movie_language"), r.language},
                                     {QStringLiteral("created_at"), isoMicros(r.created)},
                                     {QStringLiteral("updated_at"), isoMicros(r.updated)},
                                     {QStringLiteral("status"), r.status},
                                     {QStringLiteral("reason"), r.reason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(r.reason)}});
        });
        sendJson(res, a);
    });
    postAuthed(s, "/save/movie-request", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
        const QString name = param(req, "movie_name").trimmed();
        bool ok = false;
        QString message;
        m_ctx.accounts.mutate(token, [&](Account &a) {
            if (name.isEmpty()) {
                message = QStringLiteral("Movie Name ရေးပေးပါ");
                return;
            }
            const bool pending = std::any_of(a.requests.cbegin(), a.requests.cend(), [](const MovieRequestEntry &r) {
                return r.status.compare(QLatin1String("pending"), Qt::CaseInsensitive) == 0;
            });
            if (pending) {
                message = QStringLiteral("တောင်းဆိုထားသော ဇာတ်ကားတစ်ကား စောင့်ဆိုင်းဆဲ ဖြစ်ပါသည်။ ပြီးမှ ထပ်တောင်းပေးပါ။");
                return;
            }
            int nextId = 1;
            for (const MovieRequestEntry &r : std::as_const(a.requests))
                nextId = std::max(nextId, r.id + 1);
            const QDateTime now = QDateTime::currentDateTimeUtc();
            a.requests.prepend(MovieRequestEntry{nextId, name, param(req, "year").trimmed(), param(req, "language").trimmed(),
                                                 QStringLiteral("pending"), QString(), now, now});
            ok = true;
            message = QStringLiteral("တောင်းဆိုမှု လက်ခံရရှိပါပြီ။ ဇာတ်ကားတင်ပြီးပါက အသိပေးပါမည်။");
        });
        sendJson(res, QJsonObject{{QStringLiteral("success"), ok}, {QStringLiteral("message"), message}});
    });

    postAuthed(s, "/get/mystery-box", [this](const httplib::Request &, httplib::Response &res, const QString &) {
        static const char *prizes[] = {"1 day Premium", "Free HQ download", "Try again tomorrow"};
        const int pick = static_cast<int>(QRandomGenerator::global()->bounded(3));
        sendJson(res, QJsonObject{{QStringLiteral("success"), true},
                                  {QStringLiteral("id"), pick + 1},
                                  {QStringLiteral("name"), QString::fromLatin1(prizes[pick])},
                                  {QStringLiteral("image"), QStringLiteral("%1/images/banner/%2.png").arg(m_ctx.origins.service).arg(pick + 1)}});
    });
    postAuthed(s, "/get/history/mystery-box", [](const httplib::Request &, httplib::Response &res, const QString &) {
        sendJson(res, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonArray()}});
    });
}
