#pragma once

#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// One request as an operation describes it; HttpClient turns it into an HTTP exchange.
// Build with the chained helpers:
//   HttpRequest::post("/login").field("email", email).field("password", password)
//   HttpRequest::get("/get/search/movies").query("query", text).query("page", page)
struct HttpRequest
{
    enum class Body { None, Form, Json, MultipartFile };
    using Pairs = QList<std::pair<QString, QString>>;

    QByteArray method = "GET";
    // Percent-encoded path appended to the client's base URL, or a full http(s) URL that is
    // used unchanged (the base URL is then not applied).
    QString path;
    Pairs queryItems;
    QString authorization; // the whole header value; not sent at all when empty
    Body body = Body::None;
    Pairs formFields;
    QJsonObject json;
    QString fileField;
    QString filePath;

    static HttpRequest get(const QString &path) { return make("GET", path); }
    static HttpRequest post(const QString &path) { return make("POST", path); }
    static HttpRequest make(const QByteArray &method, const QString &path)
    {
        HttpRequest request;
        request.method = method;
        request.path = path;
        return request;
    }

    HttpRequest &query(const QString &key, const QString &value);
    HttpRequest &query(const QString &key, qint64 value) { return query(key, QString::number(value)); }
    HttpRequest &field(const QString &key, const QString &value);
    HttpRequest &field(const QString &key, qint64 value) { return field(key, QString::number(value)); }
    HttpRequest &jsonBody(const QJsonObject &object);
    // One multipart part named `field`; its file name is the last "/"-separated segment of
    // `localPath`, its content is streamed from the file.
    HttpRequest &file(const QString &field, const QString &localPath);
    HttpRequest &withAuthorization(const QString &value);

    // A path segment taken from text (spaces, "/" and non-ASCII letters are escaped).
    static QString segment(const QString &text);
};

struct HttpResponse
{
    int statusCode = 0;
    QByteArray body;
};

// The HTTP client shared by every operation of one service. Every 2xx is a success, any
// other status fails with ApiError::Kind::BadResponse carrying status and body; transport
// failures keep their kind. Interceptors run on every request after the body's content type
// is set, in the order they were added, and may change headers.
//
// No overall time limit: a request ends with ReceiveTimeout only when nothing at all has been
// sent or received for the silence time-out (a slow but steady answer is never cut; a chunked
// one counts as silent until it is complete). Media streams and downloads do not go through
// this client.
//
// Redirects are followed only within the request's origin (scheme, host, port); any other
// fails with RedirectRefused before anything reaches the new address.
//
// Asynchronous on the caller's thread. send() returns the request's handle: destroying or
// cancelling it ends the request and its callback never runs. The callback also runs only
// while `context` is alive: an answer that arrives after the asking object is gone is dropped.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    using Interceptor = std::function<void(QNetworkRequest &)>;
    using Callback = std::function<void(ApiResult<HttpResponse>)>;

    static constexpr std::chrono::seconds kDefaultSilenceTimeout { 120 };

    explicit HttpClient(const QUrl &baseUrl, QObject *parent = nullptr);
    ~HttpClient() override;

    QUrl baseUrl() const { return m_baseUrl; }
    void addInterceptor(Interceptor interceptor);
    // Query items added to every request (e.g. an API key).
    void setDefaultQuery(const HttpRequest::Pairs &items) { m_defaultQuery = items; }

    // How long a request may go without sending or receiving a byte; 0 waits forever.
    void setSilenceTimeout(std::chrono::milliseconds timeout);

    RequestHandle send(const HttpRequest &request, QObject *context, Callback done);

    // The full URL a request goes to.
    QUrl urlFor(const HttpRequest &request) const;

signals:
    // After every request has ended, whether its callback ran, was dropped or was cancelled.
    void requestEnded();

private:
    static ApiResult<HttpResponse> outcome(QNetworkReply *reply);

    QUrl m_baseUrl;
    QNetworkAccessManager *m_network;
    QList<Interceptor> m_interceptors;
    HttpRequest::Pairs m_defaultQuery;
};
