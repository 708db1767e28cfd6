#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// An HTTP server on 127.0.0.1 (a random free port) inside the test process. It records every
// request and answers each path with what the test told it (404 with an empty body otherwise).
// It runs on its own thread, so the code under test talks real HTTP on the test's event loop.
//
//   FixtureServer server;
//   server.answer("/get/mobile/movies/all", R"({"current_page":1,"data":[],"last_page":1,"total":0})");
//   server.answer("/login", R"({"message":"bad"})", 401);
//   ... point the client at server.url("/api") and run it ...
//   QTRY_COMPARE(server.requestCount(), 1);
//   const FixtureServer::Request r = server.lastRequest();
//   QCOMPARE(r.method, "POST");  QCOMPARE(r.header("authorization"), "Bearer t");
//
// Paths are matched exactly against the decoded request path (no query string).
// Thread-safe: answers may be changed and requests read while the server runs.
class FixtureServer
{
public:
    struct Part // one part of a multipart/form-data body
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray content;
    };

    struct Request
    {
        QString method;
        QString path; // decoded, without the query string
        QString target; // as sent on the request line (still percent-encoded)
        QUrlQuery query;
        QHash<QString, QString> headers; // names in lower case
        QByteArray body; // raw body (empty for multipart, see parts)
        QList<Part> parts;

        bool hasHeader(const QString &name) const { return headers.contains(name.toLower()); }
        QString header(const QString &name) const { return headers.value(name.toLower()); }
        // The body of a form post as key/value pairs.
        QUrlQuery form() const;
    };

    struct Answer
    {
        using Headers = QList<std::pair<QByteArray, QByteArray>>;
        Answer(
            int status = 200, QByteArray body = {}, QByteArray contentType = "application/json", Headers headers = {})
            : status(status)
            , body(std::move(body))
            , contentType(std::move(contentType))
            , headers(std::move(headers))
        { }

        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        Headers headers; // extra response headers
        int silenceMs = 0; // how long the server says nothing before it answers
        int trickleMs = 0; // when set, the body goes out one byte at a time, this far apart

        // A redirect (301, 302, 303, 307, 308) to `location`.
        static Answer redirect(int status, const QUrl &location)
        {
            return Answer(status, {}, "text/plain", { { "Location", location.toEncoded() } });
        }
    };

    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer &) = delete;
    FixtureServer &operator=(const FixtureServer &) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString &path = {}) const;

    void answer(const QString &path, const QByteArray &body, int status = 200,
        const QByteArray &contentType = "application/json");
    void answer(const QString &path, const Answer &answer);
    // For every path without an answer of its own (default: 404, empty body).
    void answerOthers(const Answer &answer);

    QList<Request> requests() const;
    int requestCount() const;
    Request lastRequest() const; // an empty Request when none arrived
    void clearRequests();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::atomic_bool m_stopping = false;
    std::thread m_thread;
    int m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    Answer m_fallback { 404, {}, "text/plain" };
    QList<Request> m_requests;
};
