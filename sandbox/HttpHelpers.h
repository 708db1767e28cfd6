#pragma once

#include "FaultInjector.h"

#include <QJsonValue>
#include <QString>
#include <httplib.h>
#include <optional>

struct SandboxContext;

namespace http {

inline std::string str(const QString &s)
{
    return s.toStdString();
}
inline QString qstr(const std::string &s)
{
    return QString::fromStdString(s);
}

void sendJson(httplib::Response &res, const QJsonValue &body, int status = 200);
// Status with a JSON body; `message` is left out when empty so that the client uses its own text.
void sendError(httplib::Response &res, int status, const QString &message = QString());

QString param(const httplib::Request &req, const char *name);
// A decimal field; `fallback` when missing or not a number.
qint64 intParam(const httplib::Request &req, const char *name, qint64 fallback);
// The "page" field, 1 when missing, clamped to 1..100000.
int pageOf(const httplib::Request &req);
// A required decimal field: false (after answering 422) when it is missing.
bool requireInt(const httplib::Request &req, httplib::Response &res, const char *name, int &out);
// The token of "Authorization: Bearer <token>", or empty.
QString bearerToken(const httplib::Request &req);

// Streams a file with Range support, honouring the request's drop/throttle fault.
void serveFile(const httplib::Request &req, httplib::Response &res, const QString &path, const char *contentType);

// Fault handling shared by the three servers: the pre-routing part answers status, latency
// and malformed-JSON faults; the post-routing part shapes a plain body (drop, throttle).
void installFaultHooks(httplib::Server &server, SandboxContext &ctx, const QString &serverName);

} // namespace http
