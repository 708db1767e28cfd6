/*
 * Serves actor search, football fixtures and their streams, TV channels, the assistant, movie
 * requests and the mystery box. installFeatures registers one lambda per route; nothing is
 * answered at registration, and each request later reads the catalogue, an account or the
 * assistant afresh. Account data is reached inside the callbacks given to accounts.read and
 * accounts.mutate, with the token that the authed wrappers pass on, and results are carried out
 * through captured locals. A handler that has sent an error returns at once, so a request gets one
 * answer. Stream links and their quality labels go out enciphered, image URLs plain.
 */
#include "Assistant.h"
#include "AssistantScenarios.h"
#include "HttpHelpers.h"
#include "SandboxContext.h"
#include "ServiceApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <chrono>
#include <thread>

using http::intParam;
using http::param;
using http::requireInt;
using http::sendError;
using http::sendJson;

namespace {

QString isoMicros(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// Plays the scenario a question's tag asks for: true when it has answered already.
bool playScenario(const QString &question, httplib::Response &res)
{
    const auto scenario = AssistantScenario::forQuestion(question);
    // A question without a scenario returns false, and the caller goes on to the real assistant.
    if (!scenario)
        return false;
    // The sleep blocks the thread that serves this request. It runs before the status is looked
    // at, so every scenario is delayed, failing or not.
    std::this_thread::sleep_for(std::chrono::milliseconds(scenario->delayMs));
    // Status 0 means a delay alone: false sends the caller on to the normal answer, which then
    // arrives late. Any other status is sent as an error.
    if (scenario->status == 0)
        return false;
    sendError(res, scenario->status, scenario->message);
    return true;
}
} // namespace

void ServiceApi::installFeatures(httplib::Server &s)
{
    // c refers to the catalogue inside m_ctx, not to a local copy, so the handlers that capture it
    // by reference still work after this function returns. They also hold `this`, so the
    // ServiceApi and its context must outlive the server's routes.
    const Catalogue &c = m_ctx.catalogue;
    get(s, "/get/media/by-actor", [this, &c](const httplib::Request &req, httplib::Response &res) {
        // An unknown actor is not an error: both id lists stay empty and the answer is two empty
        // result sets.
        const CatalogueActor *actor = c.actorByName(param(req, "name"));
        const QList<int> movies = actor ? c.moviesWithActor(actor->id) : QList<int>();
        const QList<int> series = actor ? c.seriesWithActor(actor->id) : QList<int>();
        // Movies and series are paged independently in one answer. A missing page counts as 1, and
        // zero or a negative page is raised to 1.
        const int mp = static_cast<int>(std::max<qint64>(1, intParam(req, "moviesPage", 1)));
        const int sp = static_cast<int>(std::max<qint64>(1, intParam(req, "seriesPage", 1)));
        sendJson(res,
            QJsonObject { { QStringLiteral("movies"), c.moviePage(movies, mp, m_ctx.origins) },
                { QStringLiteral("series"), c.seriesPage(series, sp, m_ctx.origins) } });
    });

    get(s, "/get/football", [this, &c](const httplib::Request &, httplib::Response &res) {
        QJsonArray a;
        for (const FootballFixture &f : c.fixtures()) {
            // Team names become part of a URL path, so they are percent-encoded: a space turns
            // into %20. The encoded bytes are plain ASCII, which makes fromLatin1 lossless.
            const auto logo = [&](const QString &team) {
                return QStringLiteral("%1/images/team/%2.png")
                    .arg(m_ctx.origins.service, QString::fromLatin1(QUrl::toPercentEncoding(team)));
            };
            a.append(QJsonObject { { QStringLiteral("id"), f.id }, { QStringLiteral("op"), f.home },
                { QStringLiteral("op2"), f.away }, { QStringLiteral("flag"), logo(f.home) },
                { QStringLiteral("flag2"), logo(f.away) }, { QStringLiteral("date"), f.date },
                { QStringLiteral("time"), f.time }, { QStringLiteral("league"), f.league } });
        }
        sendJson(res, a);
    });
    postAuthed(
        s, "/get/football/live", [this, &c](const httplib::Request &req, httplib::Response &res, const QString &) {
            int id = 0;
            if (!requireInt(req, res, "id", id))
                return;
            // Fixtures are searched by id rather than indexed, so ids need not follow the order of
            // the list.
            const auto it = std::find_if(
                c.fixtures().cbegin(), c.fixtures().cend(), [&](const FootballFixture &f) { return f.id == id; });
            if (it == c.fixtures().cend())
                return sendError(res, 404, QStringLiteral("Match not found."));
            // The loop below indexes these labels by link number, so a fixture may have at most
            // three links; a fourth needs a label here first. They contain a non-ASCII bullet,
            // hence fromUtf8.
            static const char *labels[] = { "Server 1 • 1080p", "Server 2 • 720p", "Server 3 • Myanmar commentary" };
            QJsonArray a;
            for (int i = 0; i < it->links; ++i) {
                // Even indexes give an HLS playlist, odd ones an MP4 file, while the server number
                // counts from 1. Match 7 with three links gets the playlist for server 1,
                // match-7-2.mp4, then the playlist for server 3. No links gives an empty array.
                const QString url = i % 2 == 0
                    ? mediaUrl(QStringLiteral("hls/index.m3u8?match=%1&server=%2").arg(id).arg(i + 1))
                    : mediaUrl(QStringLiteral("stream/match-%1-%2.mp4").arg(id).arg(i + 1));
                a.append(
                    QJsonObject { { QStringLiteral("quality"), m_ctx.cipher.encipher(QString::fromUtf8(labels[i])) },
                        { QStringLiteral("link"), m_ctx.cipher.encipher(url) }, { QStringLiteral("success"), true } });
            }
            sendJson(res, a);
        });

    getAuthed(s, "/pro/get/tvchannel", [this, &c](const httplib::Request &, httplib::Response &res, const QString &) {
        QJsonArray a;
        for (const TvChannelEntry &ch : c.channels()) {
            // The link's form depends on the type: a YouTube channel carries a bare video id, not
            // a URL, and the one named "Trailer Vault" gets a different id from the rest. All
            // other types, the empty one included, get a playlist URL built from the channel id.
            const QString link = ch.type != QLatin1String("youtube")
                ? mediaUrl(QStringLiteral("hls/index.m3u8?channel=%1").arg(ch.id))
                : ch.name == QLatin1String("Trailer Vault") ? QStringLiteral("short-id")
                                                            : QStringLiteral("M7lc1UVf-VE");
            a.append(QJsonObject { { QStringLiteral("id"), ch.id }, { QStringLiteral("channelname"), ch.name },
                { QStringLiteral("poster"),
                    QStringLiteral("%1/images/channel/%2.png").arg(m_ctx.origins.service).arg(ch.id) },
                { QStringLiteral("categories"), ch.categories }, { QStringLiteral("premium"), ch.premium },
                { QStringLiteral("link"), m_ctx.cipher.encipher(link) }, { QStringLiteral("referer"), ch.referer },
                { QStringLiteral("type"), ch.type.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ch.type) } });
        }
        sendJson(res, a);
    });

    // The assistant answers guests too: the client sends "Bearer " alone when signed out.
    post(s, "/gemini/v2/recommendations", [this](const httplib::Request &req, httplib::Response &res) {
        // The type is checked before any scenario is played, so a bad type gets 422 without delay
        // even if the prompt carries a tag. An empty type is accepted and becomes "all" further
        // down.
        const QString type = param(req, "type");
        if (!type.isEmpty() && type != QLatin1String("all") && type != QLatin1String("movies")
            && type != QLatin1String("series"))
            return sendError(res, 422, QStringLiteral("type must be all, movies or series."));
        if (playScenario(param(req, "prompt"), res))
            return;
        sendJson(res, m_assistant.recommend(param(req, "prompt"), type.isEmpty() ? QStringLiteral("all") : type));
    });
    post(s, "/gemini/support", [this](const httplib::Request &req, httplib::Response &res) {
        if (playScenario(param(req, "prompt"), res))
            return;
        sendJson(res, m_assistant.support(param(req, "prompt")));
    });
    post(s, "/gemini/v2/movie-summary", [this](const httplib::Request &req, httplib::Response &res) {
        // Here the prompt comes from a JSON body and no scenario is looked up. A body that does
        // not parse yields an empty object, so the assistant is asked with an empty prompt instead
        // of the request failing.
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        sendJson(res, m_assistant.summary(body.value(QStringLiteral("prompt")).toString()));
    });

    getAuthed(s, "/get/movie-request", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonArray a;
        // The requests keep their stored order, newest first, since saving prepends. An empty
        // reason is sent as null, not as an empty string.
        m_ctx.accounts.read(token, [&](const Account &acc) {
            for (const MovieRequestEntry &r : acc.requests)
                a.append(QJsonObject { { QStringLiteral("id"), r.id }, { QStringLiteral("username"), acc.username },
                    { QStringLiteral("userid"), acc.userid }, { QStringLiteral("email"), acc.email },
                    { QStringLiteral("movie_name"), r.name }, { QStringLiteral("movie_year"), r.year },
                    { QStringLiteral("movie_language"), r.language },
                    { QStringLiteral("created_at"), isoMicros(r.created) },
                    { QStringLiteral("updated_at"), isoMicros(r.updated) }, { QStringLiteral("status"), r.status },
                    { QStringLiteral("reason"),
                        r.reason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(r.reason) } });
        });
        sendJson(res, a);
    });
    postAuthed(
        s, "/save/movie-request", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const QString name = param(req, "movie_name").trimmed();
            bool ok = false;
            QString message;
            // The checks run in the order name, year, language, pending request, and the first to
            // fail sets the message and leaves the account unchanged. A refusal is sent as an
            // ordinary answer with success false, not through sendError.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                if (name.isEmpty()) {
                    message = QStringLiteral("Movie Name ရေးပေးပါ");
                    return;
                }
                if (param(req, "year").trimmed().isEmpty()) {
                    message = QStringLiteral("ခုနှစ် ရေးပေးပါ");
                    return;
                }
                if (param(req, "language").trimmed().isEmpty()) {
                    message = QStringLiteral("ထုတ်တဲ့နိုင်ငံရေးပေးပါ");
                    return;
                }
                // One pending request blocks another, whatever the letter case of the stored
                // status. The test shares a callback with the prepend below, so both work on the
                // same account state.
                const bool pending
                    = std::any_of(a.requests.cbegin(), a.requests.cend(), [](const MovieRequestEntry &r) {
                          return r.status.compare(QLatin1String("pending"), Qt::CaseInsensitive) == 0;
                      });
                if (pending) {
                    message = QStringLiteral("တောင်းဆိုထားသော ဇာတ်ကားတစ်ကား စောင့်ဆိုင်းဆဲ ဖြစ်ပါသည်။ ပြီးမှ ထပ်တောင်းပေးပါ။");
                    return;
                }
                // The new id is one above the highest in use, whatever the order: ids 4 and 2 give
                // 5, an empty list gives 1. as_const keeps the loop from detaching the shared Qt
                // list.
                int nextId = 1;
                for (const MovieRequestEntry &r : std::as_const(a.requests))
                    nextId = std::max(nextId, r.id + 1);
                const QDateTime now = QDateTime::currentDateTimeUtc();
                // Created and updated start from the same instant, and the empty reason shows up
                // as null in the request list.
                a.requests.prepend(MovieRequestEntry { nextId, name, param(req, "year").trimmed(),
                    param(req, "language").trimmed(), QStringLiteral("pending"), QString(), now, now });
                ok = true;
                message = QStringLiteral("တောင်းဆိုမှု လက်ခံရရှိပါပြီ။ ဇာတ်ကားတင်ပြီးပါက အသိပေးပါမည်။");
            });
            sendJson(res, QJsonObject { { QStringLiteral("success"), ok }, { QStringLiteral("message"), message } });
        });

    // The mystery box: a prize per open up to the daily limit, kept per account.
    const auto userOf = [this](const QString &token) {
        // The box is keyed by the account's user id instead of the token, so two tokens of one
        // account would share its prizes and limit. The handlers copy this lambda, because the
        // local one is gone once installFeatures returns.
        QString userid;
        m_ctx.accounts.read(token, [&](const Account &a) { userid = a.userid; });
        return userid;
    };
    postAuthed(
        s, "/get/mystery-box", [this, userOf](const httplib::Request &, httplib::Response &res, const QString &token) {
            sendJson(res, m_ctx.mysteryBox.open(userOf(token), m_ctx.origins.service));
        });
    postAuthed(s, "/get/history/mystery-box",
        [this, userOf](const httplib::Request &, httplib::Response &res, const QString &token) {
            sendJson(res, m_ctx.mysteryBox.history(userOf(token), m_ctx.origins.service));
        });
}
