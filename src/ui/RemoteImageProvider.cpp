#include "ui/RemoteImageProvider.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadStorage>

namespace {

// The engine asks for pictures from its loader thread; each such thread gets its own network
// access (a manager is bound to the thread that made it) over the one shared cache folder.
QNetworkAccessManager *networkForThisThread()
{
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData()) {
        auto *manager = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"));
        cache->setMaximumCacheSize(RemoteImageProvider::kMaxCacheBytes);
        manager->setCache(cache);
        managers.setLocalData(manager);
    }
    return managers.localData();
}

// The size to decode at: covering the requested box (or matching its one given side), keeping
// the picture's proportions, never larger than the picture itself.
QSize decodeSize(const QSize &original, const QSize &requested)
{
    if (!original.isValid() || (requested.width() <= 0 && requested.height() <= 0))
        return original;
    qreal scale = 0;
    if (requested.width() > 0)
        scale = qreal(requested.width()) / original.width();
    if (requested.height() > 0)
        scale = std::max(scale, qreal(requested.height()) / original.height());
    if (scale >= 1)
        return original;
    return QSize(std::max(1, qRound(original.width() * scale)), std::max(1, qRound(original.height() * scale)));
}

QImage decode(const QByteArray &bytes, const QSize &requested, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize target = decodeSize(reader.size(), requested);
    if (target.isValid() && target != reader.size())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        *error = QStringLiteral("not a picture: %1").arg(reader.errorString());
        return {};
    }
    // Readers that cannot scale while decoding leave the full picture: scale it here.
    const QSize wanted = decodeSize(image.size(), requested);
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

class RemoteImageResponse : public QQuickImageResponse
{
public:
    RemoteImageResponse(const QUrl &address, const QSize &requested)
        : m_requested(requested)
    {
        if (!address.isValid()
            || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
            m_error = QStringLiteral("not a web address");
            QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
            return;
        }
        // One request per connection at a time: no pipelining, so an answer cannot be taken
        // for the one before or after it.
        m_reply = networkForThisThread()->get(QNetworkRequest(address));
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            if (received > RemoteImageProvider::kMaxPictureBytes || total > RemoteImageProvider::kMaxPictureBytes) {
                m_error = QStringLiteral("the picture is too large");
                m_reply->abort();
            }
        });
        connect(m_reply, &QNetworkReply::finished, this, &RemoteImageResponse::onReplyFinished);
    }
    ~RemoteImageResponse() override
    {
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    // The picture is no longer wanted: stop its transfer; the engine still waits for finished().
    void cancel() override
    {
        if (m_reply && m_reply->isRunning()) {
            m_error = QStringLiteral("cancelled");
            m_reply->abort();
        }
    }

private:
    void onReplyFinished()
    {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        if (m_error.isEmpty()) {
            if (reply->error() != QNetworkReply::NoError)
                m_error = reply->errorString();
            else
                m_image = decode(reply->readAll(), m_requested, &m_error);
        }
        emit finished();
    }

    const QSize m_requested;
    QPointer<QNetworkReply> m_reply;
    QImage m_image;
    QString m_error;
};

} // namespace

QQuickImageResponse *RemoteImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new RemoteImageResponse(addressOf(id), requestedSize);
}

QUrl RemoteImageProvider::sourceFor(const QUrl &address)
{
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
        return {};
    // Base64 keeps every character of the address intact through the image URL's own parsing.
    const QByteArray encoded
        = address.toEncoded().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(kProviderId), QString::fromLatin1(encoded)));
}

QUrl RemoteImageProvider::addressOf(const QString &id)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QUrl::fromEncoded(*decoded, QUrl::StrictMode) : QUrl();
}
