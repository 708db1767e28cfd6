/*
 * Gives httplib handlers their request parsing and answer writing, and applies injected faults
 * around them. The pre-routing hook takes a matching rule into a thread-local slot and may answer
 * at once. Otherwise the handler runs, and the rule's drop and rate limits shape the body: file
 * answers apply them while streaming, and the post-routing hook converts in-memory bodies into
 * streamed ones. Both ways share one chunk writer.
 */
#include "HttpHelpers.h"

#include "SandboxContext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

// httplib serves a connection's requests one after another on one pool thread, so the fault
// chosen in the pre-routing hook can travel to the handler and the post-routing hook here.
thread_local std::optional<FaultRule> t_fault;

struct Shaping
{
    qint64 dropAfter = -1;
    qint64 rate = 0;
};

Shaping currentShaping()
{
    if (!t_fault)
        return {};
    return { t_fault->dropAfterBytes, t_fault->bytesPerSecond };
}

// Writes up to `length` bytes from `read` into the sink, obeying the shaping; false ends the
// transfer (and closes the connection).
template <typename Reader>
bool shapedWrite(
    size_t offset, size_t length, httplib::DataSink &sink, const Shaping &shaping, qint64 &sent, Reader read)
{
    qint64 chunk = std::min<qint64>(static_cast<qint64>(length), 64 * 1024);
    // A throttled chunk is a twentieth of a second's worth: at 1000 bytes per second, 50 bytes and
    // then a 50 ms sleep. The minimum of 1 keeps rates below 20 from rounding down to empty
    // chunks.
    if (shaping.rate > 0)
        chunk = std::min<qint64>(chunk, std::max<qint64>(1, shaping.rate / 20));
    // The limit counts bytes sent in this answer, not the file offset, so a range request gets the
    // full allowance too. With a limit of 100000, the unthrottled chunks are 65536 and then 34464.
    if (shaping.dropAfter >= 0) {
        const qint64 allowed = shaping.dropAfter - sent;
        if (allowed <= 0)
            return false;
        chunk = std::min(chunk, allowed);
    }
    const QByteArray data = read(offset, chunk);
    if (data.isEmpty())
        return false;
    if (!sink.write(data.constData(), static_cast<size_t>(data.size())))
        return false;
    sent += data.size();
    if (shaping.rate > 0)
        QThread::usleep(static_cast<unsigned long>(data.size() * 1000000LL / shaping.rate));
    // Ends the transfer as soon as the limit is reached, even if the body ends at that very byte.
    return !(shaping.dropAfter >= 0 && sent >= shaping.dropAfter);
}

} // namespace

namespace http {

// Anything but an array goes through toObject, so null or a plain number is sent as {}.
void sendJson(httplib::Response &res, const QJsonValue &body, int status)
{
    QByteArray json;
    if (body.isArray())
        json = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else
        json = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), static_cast<size_t>(json.size()), "application/json");
}

void sendError(httplib::Response &res, int status, const QString &message)
{
    QJsonObject o { { QStringLiteral("success"), false } };
    if (!message.isEmpty())
        o.insert(QStringLiteral("message"), message);
    sendJson(res, o, status);
}

QString param(const httplib::Request &req, const char *name)
{
    return req.has_param(name) ? QString::fromStdString(req.get_param_value(name)) : QString();
}

// Surrounding blanks are accepted, so " 12 " gives 12. A missing, empty or malformed value such as
// "12a" gives the fallback.
qint64 intParam(const httplib::Request &req, const char *name, qint64 fallback)
{
    if (!req.has_param(name))
        return fallback;
    bool ok = false;
    const qint64 v = QString::fromStdString(req.get_param_value(name)).trimmed().toLongLong(&ok);
    return ok ? v : fallback;
}

int pageOf(const httplib::Request &req)
{
    // Clamping before the cast keeps the value within int: -3 gives 1, and so does "abc" through
    // the fallback.
    return static_cast<int>(std::clamp<qint64>(intParam(req, "page", 1), 1, 100000));
}

bool requireInt(const httplib::Request &req, httplib::Response &res, const char *name, int &out)
{
    // LLONG_MIN stands for missing or malformed. On false the 422 answer is already in res and out
    // is unchanged, so the caller should simply return.
    const qint64 v = intParam(req, name, LLONG_MIN);
    if (v == LLONG_MIN) {
        sendError(res, 422, QStringLiteral("The %1 field is required.").arg(QString::fromLatin1(name)));
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

QString bearerToken(const httplib::Request &req)
{
    // Trimming comes first, so a header with the scheme but no token loses its trailing blank,
    // fails the prefix test and gives an empty result.
    const QString header = QString::fromStdString(req.get_header_value("Authorization")).trimmed();
    if (!header.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        return {};
    return header.mid(7).trimmed();
}

void serveFile(const httplib::Request &, httplib::Response &res, const QString &path, const char *contentType)
{
    // The content provider runs after this function has returned, so the file and the byte counter
    // are shared pointers that its closure keeps alive.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        sendError(res, 404, QStringLiteral("Not found."));
        return;
    }
    const auto size = static_cast<size_t>(file->size());
    // Copied now and captured by value, so the provider does not depend on the thread-local slot
    // later.
    const Shaping shaping = currentShaping();
    auto sent = std::make_shared<qint64>(0);
    res.set_header("Accept-Ranges", "bytes");
    // Validators, so that a client continuing a partial download can ask for the rest only
    // if the file is still the same one (If-Range).
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified().toUTC();
    res.set_header(
        "ETag", QStringLiteral("\"%1-%2\"").arg(info.size()).arg(modified.toMSecsSinceEpoch()).toStdString());
    res.set_header("Last-Modified",
        QLocale::c().toString(modified, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toStdString());
    res.set_content_provider(
        size, contentType, [file, shaping, sent](size_t offset, size_t length, httplib::DataSink &sink) {
            return shapedWrite(offset, length, sink, shaping, *sent, [&](size_t at, qint64 n) {
                // Each chunk seeks to its own offset, because a range request may start anywhere
                // in the file.
                if (!file->seek(static_cast<qint64>(at)))
                    return QByteArray();
                return file->read(n);
            });
        });
}

// ctx is captured by reference and must outlive the server. Call this before the server starts
// taking requests.
void installFaultHooks(httplib::Server &server, SandboxContext &ctx, const QString &serverName)
{
    server.set_pre_routing_handler([&ctx, serverName](const httplib::Request &req, httplib::Response &res) {
        // Pool threads are reused, so without the reset a fault from an earlier request would
        // affect this one.
        t_fault.reset();
        const QString path = QString::fromStdString(req.path);
        // Admin requests neither suffer faults nor use up hits, so a rule for all paths cannot
        // block the path that manages the rules.
        if (path.startsWith(QLatin1String("/__admin")))
            return httplib::Server::HandlerResponse::Unhandled;
        QStringList queryValues;
        // Only values are collected, so a rule's query matches under any parameter name.
        for (const auto &[key, value] : req.params)
            queryValues << QString::fromStdString(value);
        t_fault = ctx.faults.take(serverName, QString::fromStdString(req.method), path, queryValues);
        if (!t_fault)
            return httplib::Server::HandlerResponse::Unhandled;
        // The wait comes first and combines with the other effects: latencyMs 500 with status 503
        // waits half a second and then answers 503. A status takes precedence over malformedJson.
        if (t_fault->latencyMs > 0)
            QThread::msleep(static_cast<unsigned long>(t_fault->latencyMs));
        if (t_fault->status != 0) {
            sendError(res, t_fault->status, t_fault->message);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (t_fault->malformedJson) {
            res.status = 200;
            res.set_content("{\"success\": true, \"data\": [{\"id\": 1,", "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_post_routing_handler([](const httplib::Request &, httplib::Response &res) {
        const Shaping shaping = currentShaping();
        // serveFile leaves the body empty and has already applied the shaping, so its answers pass
        // through here unchanged.
        if (res.body.empty() || (shaping.dropAfter < 0 && shaping.rate <= 0))
            return;
        auto body = std::make_shared<std::string>(std::move(res.body));
        res.body.clear();
        const std::string type = res.get_header_value("Content-Type");
        // Headers are a multimap and set_content_provider adds its own Content-Type, so keeping
        // the old one would send two.
        res.headers.erase("Content-Type");
        auto sent = std::make_shared<qint64>(0);
        res.set_content_provider(
            body->size(), type.c_str(), [body, shaping, sent](size_t offset, size_t length, httplib::DataSink &sink) {
                return shapedWrite(offset, length, sink, shaping, *sent, [&](size_t at, qint64 n) {
                    return QByteArray(
                        body->data() + at, static_cast<qsizetype>(std::min<size_t>(n, body->size() - at)));
                });
            });
    });
    // The exception's details stay out of the answer; the client sees only a general message.
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        sendError(res, 500, QStringLiteral("Internal error."));
    });
    if (ctx.logRequests) {
        server.set_logger([serverName](const httplib::Request &req, const httplib::Response &res) {
            // Method, path and status only: headers and bodies may carry tokens or passwords.
            std::fprintf(
                stderr, "[%s] %s %s -> %d\n", qPrintable(serverName), req.method.c_str(), req.path.c_str(), res.status);
        });
    }
}

} // namespace http
