#include "downloads/DownloadTransfer.h"

#include "base/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

constexpr qint64 chunkSize = 256 * 1024;

struct ContentRange
{
    qint64 first = -1;
    qint64 total = -1;
};

// "bytes 100-199/200"; the total may be "*".
ContentRange parseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+|\*)\s*$)"));
    const auto match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return {};
    const QString total = match.captured(3);
    return { match.captured(1).toLongLong(), total == QLatin1String("*") ? -1 : total.toLongLong() };
}

} // namespace

DownloadTransfer::DownloadTransfer(
    QNetworkAccessManager &network, DownloadRecord record, Options options, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_record(std::move(record))
    , m_options(options)
    , m_part(m_record.task.partPath())
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(m_options.stallTimeout);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        finish(Outcome::Failed,
            QStringLiteral("The connection stalled: nothing arrived for %1 s.")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(m_options.stallTimeout).count()));
    });
}

DownloadTransfer::~DownloadTransfer()
{
    dropReply();
}

void DownloadTransfer::start()
{
    const QString directory = m_record.task.directory;
    if (!QDir().mkpath(directory)) {
        finish(Outcome::Failed, QStringLiteral("Could not create the download folder %1.").arg(directory));
        return;
    }
    if (!m_part.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        finish(
            Outcome::Failed, QStringLiteral("Could not write to the download folder: %1.").arg(m_part.errorString()));
        return;
    }
    const qint64 partial = m_part.size();
    // Continue only from a partial file that the record can vouch for.
    if (partial > 0 && m_record.canContinue() && partial <= m_record.expectedSize) {
        request(partial);
        return;
    }
    if (!truncatePart())
        return;
    request(0);
}

void DownloadTransfer::abort()
{
    m_done = true;
    m_stallTimer.stop();
    dropReply();
    m_part.close();
}

void DownloadTransfer::request(qint64 offset)
{
    m_offset = offset;
    m_received = offset;
    m_headersAccepted = false;
    QNetworkRequest request(m_record.task.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Bytes are counted as they travel: no transparent decompression.
    request.setRawHeader("Accept-Encoding", "identity");
    if (offset > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        request.setRawHeader("If-Range", m_record.etag.isEmpty() ? m_record.lastModified : m_record.etag);
    }
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(m_options.readBufferSize);
    // Qt sends a request again by itself when a connection closes early; the answer to the
    // repeat starts from the requested offset again, so its headers are checked anew and its
    // bytes overwrite from there instead of following the earlier ones.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (!m_headersAccepted)
            return;
        m_headersAccepted = false;
        m_received = m_offset;
        if (!m_part.resize(m_offset))
            finish(Outcome::Failed, QStringLiteral("Could not write the file: %1.").arg(m_part.errorString()));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTransfer::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTransfer::replyFinished);
    m_stallTimer.start();
}

bool DownloadTransfer::acceptHeaders()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray etag = m_reply->rawHeader("ETag");
    const QByteArray lastModified = m_reply->rawHeader("Last-Modified");

    if (status == 206) {
        const ContentRange range = parseContentRange(m_reply->rawHeader("Content-Range"));
        const bool sameFile = (m_record.etag.isEmpty() || etag.isEmpty() || etag == m_record.etag)
            && range.total == m_record.expectedSize;
        if (m_offset == 0 || range.first != m_offset || !sameFile) {
            // A part of some other file, or of another version of it: the partial file is
            // worthless, and appending would make a file no server ever sent.
            if (m_restartedFromZero) {
                finish(Outcome::Failed, QStringLiteral("The server answered with a part that does not fit."));
                return false;
            }
            restartFromZero();
            return false;
        }
    } else if (status == 200) {
        // A whole file: a server that ignores Range, or a file that changed since the partial
        // one (If-Range). Either way it starts again from the first byte.
        if (m_offset > 0 || m_part.size() > 0) {
            if (!truncatePart())
                return false;
            m_offset = 0;
            m_received = 0;
        }
        bool known = false;
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        m_record.expectedSize = known ? length : -1;
    } else if (status == 416 && m_offset > 0 && m_offset == m_record.expectedSize) {
        // The partial file already holds every byte of the unchanged file.
        dropReply();
        finalise();
        return false;
    } else if (status == 404 || status == 410) {
        finish(Outcome::NotFound, QStringLiteral("The file is not on the server (HTTP %1).").arg(status));
        return false;
    } else if (status == 416) {
        restartFromZero();
        return false;
    } else {
        finish(Outcome::Failed,
            status > 0 ? QStringLiteral("The server answered HTTP %1.").arg(status)
                       : QStringLiteral("The server could not be reached: %1.").arg(m_reply->errorString()));
        return false;
    }

    m_headersAccepted = true;
    if (etag != m_record.etag || lastModified != m_record.lastModified || status == 200) {
        m_record.etag = etag;
        m_record.lastModified = lastModified;
        emit recordChanged(m_record);
    }
    return true;
}

void DownloadTransfer::restartFromZero()
{
    dropReply();
    if (!truncatePart())
        return;
    m_restartedFromZero = true;
    request(0);
}

bool DownloadTransfer::truncatePart()
{
    // An empty file is left alone: ext4 flushes a file truncated to zero when it is closed,
    // which held the event loop for half a second at the end of a 1 GiB download.
    if (m_part.size() == 0)
        return m_part.seek(0);
    if (!m_part.resize(0) || !m_part.seek(0)) {
        finish(Outcome::Failed, QStringLiteral("Could not write the file: %1.").arg(m_part.errorString()));
        return false;
    }
    return true;
}

void DownloadTransfer::readAvailable()
{
    if (m_done || !m_reply)
        return;
    m_stallTimer.start();
    if (!m_headersAccepted && !acceptHeaders())
        return;
    if (m_part.pos() != m_received && !m_part.seek(m_received)) {
        finish(Outcome::Failed, QStringLiteral("Could not write the file: %1.").arg(m_part.errorString()));
        return;
    }
    qint64 before = m_received;
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(chunkSize);
        if (chunk.isEmpty())
            break;
        const qint64 written = m_part.write(chunk);
        if (written != chunk.size()) {
            finish(Outcome::Failed, QStringLiteral("Could not write the file: %1.").arg(m_part.errorString()));
            return;
        }
        m_received += written;
    }
    if (m_received != before)
        emit progressed(m_received, m_record.expectedSize);
}

void DownloadTransfer::replyFinished()
{
    if (m_done || !m_reply)
        return;
    readAvailable();
    if (m_done || !m_reply)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString errorText = m_reply->errorString();
    dropReply();
    if (error != QNetworkReply::NoError) {
        finish(Outcome::Failed, QStringLiteral("The download was interrupted: %1.").arg(errorText));
        return;
    }
    // Qt can report a cut transfer as a success: only the byte count decides.
    if (m_record.expectedSize >= 0 && m_received != m_record.expectedSize) {
        finish(Outcome::Failed,
            QStringLiteral("The connection closed after %1 of %2 bytes.").arg(m_received).arg(m_record.expectedSize));
        return;
    }
    finalise();
}

void DownloadTransfer::finalise()
{
    m_stallTimer.stop();
    m_part.close();
    const QString target = m_record.task.filePath();
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::rename(m_part.fileName(), target)) {
        finish(Outcome::Failed, QStringLiteral("Could not rename the finished file."));
        return;
    }
    finish(Outcome::Complete, {});
}

void DownloadTransfer::finish(Outcome outcome, const QString &message)
{
    if (m_done)
        return;
    m_done = true;
    m_stallTimer.stop();
    dropReply();
    m_part.close();
    if (outcome != Outcome::Complete)
        qCInfo(lcDownloads).noquote() << "download" << m_record.task.id << "ended:" << message;
    emit finished(outcome, message);
}

void DownloadTransfer::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
