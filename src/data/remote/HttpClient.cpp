#include "data/remote/HttpClient.h"

#include "base/Logging.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

QByteArray encodePairs(const HttpRequest::Pairs &pairs)
{
    QByteArray out;
    for (const auto &[key, value] : pairs) {
        if (!out.isEmpty())
            out.append('&');
        out.append(QUrl::toPercentEncoding(key)).append('=').append(QUrl::toPercentEncoding(value));
    }
    return out;
}

// Set on a reply whose handle ended it: its callback must not run.
constexpr const char *kCancelledByHandle = "zentriCancelledByHandle";

bool isFullUrl(const QString &path)
{
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

} // namespace

HttpRequest &HttpRequest::query(const QString &key, const QString &value)
{
    queryItems.append({ key, value });
    return *this;
}

HttpRequest &HttpRequest::field(const QString &key, const QString &value)
{
    body = Body::Form;
    formFields.append({ key, value });
    return *this;
}

HttpRequest &HttpRequest::jsonBody(const QJsonObject &object)
{
    body = Body::Json;
    json = object;
    return *this;
}

HttpRequest &HttpRequest::file(const QString &field, const QString &localPath)
{
    body = Body::MultipartFile;
    fileField = field;
    filePath = localPath;
    return *this;
}

HttpRequest &HttpRequest::withAuthorization(const QString &value)
{
    authorization = value;
    return *this;
}

QString HttpRequest::segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

HttpClient::HttpClient(const QUrl &baseUrl, QObject *parent)
    : QObject(parent)
    , m_baseUrl(baseUrl)
    , m_network(new QNetworkAccessManager(this))
{
    setSilenceTimeout(kDefaultSilenceTimeout);
    // Requests carry the bearer token, a login form or an API key: none of them may follow
    // a redirect to another scheme, host or port (Qt would copy the headers and, on 307/308,
    // the body). Such a redirect fails with RedirectRefused.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::setSilenceTimeout(std::chrono::milliseconds timeout)
{
    // Qt's transfer time-out restarts whenever bytes are sent or received: it measures
    // silence, not the length of the exchange. (Qt delivers a chunked answer only once it is
    // complete, so for those the limit covers the whole answer.)
    m_network->setTransferTimeout(int(timeout.count()));
}

void HttpClient::addInterceptor(Interceptor interceptor)
{
    m_interceptors.append(std::move(interceptor));
}

QUrl HttpClient::urlFor(const HttpRequest &request) const
{
    QByteArray url;
    if (isFullUrl(request.path)) {
        url = request.path.toUtf8();
    } else {
        url = m_baseUrl.toEncoded(QUrl::StripTrailingSlash) + request.path.toUtf8();
    }
    HttpRequest::Pairs query = m_defaultQuery;
    query.append(request.queryItems);
    if (!query.isEmpty())
        url.append(url.contains('?') ? '&' : '?').append(encodePairs(query));
    return QUrl::fromEncoded(url);
}

RequestHandle HttpClient::send(const HttpRequest &request, QObject *context, Callback done)
{
    Q_ASSERT(context);
    QNetworkRequest networkRequest(urlFor(request));
    if (!request.authorization.isEmpty())
        networkRequest.setRawHeader("Authorization", request.authorization.toUtf8());

    QByteArray payload;
    QHttpMultiPart *multipart = nullptr;
    switch (request.body) {
    case HttpRequest::Body::None:
        break;
    case HttpRequest::Body::Form:
        networkRequest.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        payload = encodePairs(request.formFields);
        break;
    case HttpRequest::Body::Json:
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = QJsonDocument(request.json).toJson(QJsonDocument::Compact);
        break;
    case HttpRequest::Body::MultipartFile: {
        auto *file = new QFile(request.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            const ApiError error = ApiError::caller(QStringLiteral("The selected file cannot be read."));
            auto live = std::make_shared<bool>(true);
            QMetaObject::invokeMethod(
                context,
                [client = QPointer<HttpClient>(this), live, done, error] {
                    if (*live)
                        done(error);
                    if (client)
                        emit client->requestEnded();
                },
                Qt::QueuedConnection);
            return RequestHandle([live] { *live = false; });
        }
        const QString fileName = request.filePath.section(QLatin1Char('/'), -1);
        multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                .arg(request.fileField, QString(fileName).replace(QLatin1Char('"'), QLatin1Char('_'))));
        part.setHeader(QNetworkRequest::ContentTypeHeader,
            QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());
        part.setBodyDevice(file);
        file->setParent(multipart);
        multipart->append(part);
        break;
    }
    }

    for (const Interceptor &intercept : std::as_const(m_interceptors))
        intercept(networkRequest);

    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = m_network->post(networkRequest, multipart);
        multipart->setParent(reply);
    } else if (request.body == HttpRequest::Body::None) {
        // An empty body still states its length: many servers refuse a POST without one.
        if (request.method != "GET")
            networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        reply = m_network->sendCustomRequest(networkRequest, request.method);
    } else {
        reply = m_network->sendCustomRequest(networkRequest, request.method, payload);
    }

    connect(reply, &QNetworkReply::finished, this,
        [this, reply, guard = QPointer<QObject>(context), done = std::move(done)] {
            reply->deleteLater();
            if (reply->property(kCancelledByHandle).toBool()) {
                emit requestEnded();
                return;
            }
            const ApiResult<HttpResponse> result = outcome(reply);
            if (!result)
                qCDebug(lcHttp) << reply->operation() << reply->url().path() << "failed:" << result.error().toString();
            if (guard)
                done(result);
            emit requestEnded();
        });
    return RequestHandle([reply = QPointer<QNetworkReply>(reply)] {
        if (reply && reply->isRunning()) {
            reply->setProperty(kCancelledByHandle, true);
            reply->abort();
        }
    });
}

ApiResult<HttpResponse> HttpClient::outcome(QNetworkReply *reply)
{
    // A refused redirect still carries the redirect's own status: the refusal is what counts.
    if (reply->error() == QNetworkReply::InsecureRedirectError)
        return ApiError { ApiError::Kind::RedirectRefused, 0, {}, QStringLiteral("InsecureRedirectError") };
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    if (status.isValid() && (code < 200 || code > 299))
        return ApiError::badResponse(code, reply->readAll());
    // In one piece: readAll() grows its copy chunk by chunk, copying a body of megabytes again
    // and again on the GUI thread; a finished reply knows its whole length.
    if (reply->error() == QNetworkReply::NoError)
        return HttpResponse { code, reply->read(reply->bytesAvailable()) };

    using E = QNetworkReply::NetworkError;
    ApiError error;
    // The enum name, not errorString(): that can hold the whole URL, query items (keys) included.
    error.message = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    switch (reply->error()) {
    case E::TimeoutError:
        error.kind = ApiError::Kind::ReceiveTimeout;
        break;
    case E::ProxyTimeoutError:
        error.kind = ApiError::Kind::ConnectTimeout;
        break;
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::UnknownNetworkError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
        error.kind = ApiError::Kind::Connection;
        break;
    case E::SslHandshakeFailedError:
        error.kind = ApiError::Kind::BadCertificate;
        break;
    case E::OperationCanceledError:
        // Only the transfer time-out aborts a reply that no handle cancelled.
        error.kind = ApiError::Kind::ReceiveTimeout;
        break;
    default:
        error.kind = ApiError::Kind::Unknown;
        break;
    }
    return error;
}
