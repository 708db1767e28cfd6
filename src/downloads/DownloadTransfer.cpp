#include "downloads/DownloadTransfer.h"

#include "base/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>

namespace {

constexpr qint64 chunkSize = 256 * 1024;

struct ContentRange
{
    qint64 first = -1; // -1 for "bytes */total"
    qint64 total = -1; // -1 when "*" or missing
};

// "bytes 100-199/200", "bytes 100-199/*" or (with a 416) "bytes */200".
ContentRange parseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(?:(\d+)-\d+|\*)/(\d+|\*)\s*$)"));
    const auto match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return {};
    const QString first = match.captured(1);
    const QString total = match.captured(2);
    return { first.isEmpty() ? -1 : first.toLongLong(), total == QLatin1String("*") ? -1 : total.toLongLong() };
}

} // namespace

DownloadTransfer::DownloadTransfer(
    QNetworkAccessManager &network, DownloadRecord record, Options options, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_record(std::move(record))
    , m_options(options)
    , m_part(m_record.partPath())
    , m_recordedSize(m_record.expectedSize)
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
    if (!QDir().mkpath(directory) || !QDir().mkpath(m_record.task.partialFolder())) {
        finish(Outcome::Failed, QStringLiteral("Could not create the download folder %1.").arg(directory));
        return;
    }
    if (!m_part.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        finish(Outcome::Failed, writeFailure(m_part.errorString(), errno));
        return;
    }
    const qint64 partial = m_part.size();
    // Continue only from a partial file that the record can vouch for.
    if (partial > 0 && m_record.canContinue() && (m_record.expectedSize < 0 || partial <= m_record.expectedSize)) {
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
    if (offset > 0 || m_confirming) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        if (!m_record.validator().isEmpty())
            request.setRawHeader("If-Range", m_record.validator());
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
            finish(Outcome::Failed, writeFailure(m_part.errorString(), errno));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTransfer::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTransfer::replyFinished);
    m_stallTimer.start();
}

bool DownloadTransfer::sameVersion() const
{
    const QByteArray etag = m_reply->rawHeader("ETag");
    const QByteArray lastModified = m_reply->rawHeader("Last-Modified");
    const QByteArray sent = m_record.validator();
    // A server that ignores If-Range answers 206 for a changed file too: the part belongs to
    // the partial file only when it names the version the request named.
    const bool carriesSent = sent == m_record.etag ? etag == sent : lastModified == sent;
    const bool etagAgrees = m_record.etag.isEmpty() || etag.isEmpty() || etag == m_record.etag;
    const bool dateAgrees
        = m_record.lastModified.isEmpty() || lastModified.isEmpty() || lastModified == m_record.lastModified;
    return !sent.isEmpty() && carriesSent && etagAgrees && dateAgrees;
}

bool DownloadTransfer::acceptPart()
{
    const ContentRange range = parseContentRange(m_reply->rawHeader("Content-Range"));
    const bool sizeAgrees = m_record.expectedSize < 0 ? range.total >= 0 : range.total == m_record.expectedSize;
    if (m_offset == 0 || range.first != m_offset || !sizeAgrees || !sameVersion()) {
        // A part of some other file, or of another version of it: the partial file is
        // worthless, and appending would make a file no server ever sent.
        if (m_restartedFromZero) {
            finish(Outcome::Failed, QStringLiteral("The server answered with a part that does not fit."));
            return false;
        }
        restartFromZero();
        return false;
    }
    // The part's total is the length an answer without one did not give.
    m_record.expectedSize = range.total;
    m_confirming = false;
    return true;
}

bool DownloadTransfer::acceptWhole()
{
    // A whole file: a server that ignores Range, or a file that changed since the partial one
    // (If-Range). Either way it starts again from the first byte.
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (m_confirming && !known) {
        finish(Outcome::Failed,
            QStringLiteral("The server sent the file without its length and answers no range request, so its "
                           "end cannot be confirmed."));
        return false;
    }
    m_confirming = false;
    if (m_offset > 0 || m_part.size() > 0) {
        if (!truncatePart())
            return false;
        m_offset = 0;
        m_received = 0;
    }
    m_record.expectedSize = known ? length : -1;
    return true;
}

bool DownloadTransfer::acceptRangeNotSatisfiable()
{
    const qint64 total = parseContentRange(m_reply->rawHeader("Content-Range")).total;
    const qint64 size = total >= 0 ? total : m_record.expectedSize;
    // The partial file already holds every byte of the file.
    if (m_offset > 0 || m_confirming) {
        if (size == m_offset && (m_record.expectedSize < 0 || m_record.expectedSize == size)) {
            m_record.expectedSize = size;
            dropReply();
            finalise();
            return false;
        }
    }
    if (m_restartedFromZero) {
        finish(Outcome::Failed, QStringLiteral("The server does not say how long the file is."));
        return false;
    }
    restartFromZero();
    return false;
}

bool DownloadTransfer::acceptHeaders()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 206) {
        if (!acceptPart())
            return false;
    } else if (status == 200) {
        if (!acceptWhole())
            return false;
    } else if (status == 416) {
        return acceptRangeNotSatisfiable();
    } else if (status == 404 || status == 410) {
        finish(Outcome::NotFound, QStringLiteral("The file is not on the server (HTTP %1).").arg(status));
        return false;
    } else {
        finish(Outcome::Failed,
            status > 0 ? QStringLiteral("The server answered HTTP %1.").arg(status)
                       : QStringLiteral("The server could not be reached: %1.").arg(m_reply->errorString()));
        return false;
    }

    m_headersAccepted = true;
    // A whole file brings its own validators; a part fills in any the record lacked.
    const QByteArray etag = m_reply->rawHeader("ETag");
    const QByteArray lastModified = m_reply->rawHeader("Last-Modified");
    const bool whole = status == 200;
    const QByteArray newEtag = whole || m_record.etag.isEmpty() ? etag : m_record.etag;
    const QByteArray newDate = whole || m_record.lastModified.isEmpty() ? lastModified : m_record.lastModified;
    if (whole || newEtag != m_record.etag || newDate != m_record.lastModified
        || m_recordedSize != m_record.expectedSize) {
        m_record.etag = newEtag;
        m_record.lastModified = newDate;
        m_recordedSize = m_record.expectedSize;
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
    m_confirming = false;
    m_record.expectedSize = -1;
    request(0);
}

bool DownloadTransfer::truncatePart()
{
    // An empty file is left alone: ext4 flushes a file truncated to zero when it is closed,
    // which held the event loop for half a second at the end of a 1 GiB download.
    if (m_part.size() == 0)
        return m_part.seek(0);
    if (!m_part.resize(0) || !m_part.seek(0)) {
        finish(Outcome::Failed, writeFailure(m_part.errorString(), errno));
        return false;
    }
    return true;
}

QString DownloadTransfer::writeFailure(const QString &errorText, int error) const
{
    const QString folder = QDir::toNativeSeparators(m_record.task.directory);
    const QStorageInfo storage(m_record.task.partialFolder());
    if (error == ENOSPC || error == EDQUOT || (storage.isValid() && storage.bytesAvailable() < chunkSize))
        return QStringLiteral("The disk is full: there is no room left in %1.").arg(folder);
    if (error == EROFS || error == EACCES || error == EPERM)
        return QStringLiteral("The folder %1 cannot be written to.").arg(folder);
    return QStringLiteral("Could not write the file in %1: %2.").arg(folder, errorText);
}

void DownloadTransfer::readAvailable()
{
    if (m_done || !m_reply)
        return;
    m_stallTimer.start();
    if (!m_headersAccepted && !acceptHeaders())
        return;
    if (m_part.pos() != m_received && !m_part.seek(m_received)) {
        finish(Outcome::Failed, writeFailure(m_part.errorString(), errno));
        return;
    }
    qint64 before = m_received;
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(chunkSize);
        if (chunk.isEmpty())
            break;
        errno = 0;
        const qint64 written = m_part.write(chunk);
        if (written != chunk.size()) {
            const int error = errno;
            finish(Outcome::Failed, writeFailure(m_part.errorString(), error));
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
    if (m_record.expectedSize < 0) {
        confirmEnd();
        return;
    }
    // Qt can report a cut transfer as a success: only the byte count decides.
    if (m_received != m_record.expectedSize) {
        finish(Outcome::Failed,
            QStringLiteral("The connection closed after %1 of %2 bytes.").arg(m_received).arg(m_record.expectedSize));
        return;
    }
    finalise();
}

void DownloadTransfer::confirmEnd()
{
    // No length: Qt 6.4 reports a chunked answer cut short as complete about as often as not,
    // so the end counts only once the server confirms the size. A range request for what would
    // follow answers 416 with the total when nothing does, or 206 with the rest when the
    // answer was cut.
    if (m_confirming) {
        finish(Outcome::Failed, QStringLiteral("The server does not say how long the file is."));
        return;
    }
    m_confirming = true;
    request(m_received);
}

void DownloadTransfer::finalise()
{
    m_stallTimer.stop();
    m_part.close();
    const QString target = m_record.task.filePath();
    // Never over another file: rename refuses to replace one.
    if (QFileInfo::exists(target)) {
        finish(Outcome::Failed,
            QStringLiteral("A file named %1 is already in the folder; the download is kept until it is moved away.")
                .arg(m_record.task.fileName));
        return;
    }
    if (!QFile::rename(m_part.fileName(), target)) {
        finish(Outcome::Failed,
            QStringLiteral("Could not give the finished file its name in %1.")
                .arg(QDir::toNativeSeparators(m_record.task.directory)));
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
