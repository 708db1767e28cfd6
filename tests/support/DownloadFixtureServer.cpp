/*
 * Serves one in-memory file over HTTP from raw sockets, with faults on demand. An accept thread
 * starts one serve() thread per connection; serve() reads the request head, settles and records
 * the answer under m_mutex, then sends it with the lock released. The file, faults, request log
 * and open sockets are shared with the test thread under that mutex. Destruction ends accepting
 * first, then wakes and joins the connection threads.
 */
#include "support/DownloadFixtureServer.h"

#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool sendAll(int socket, const char *data, qint64 size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
        // SIGPIPE, which would end the test process.
        const ssize_t n = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The first match wins, whatever its case. Trimming also drops the "\r" left over from splitting
// at "\n". An absent header and an empty one both give an empty result.
QByteArray headerValue(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

constexpr qint64 chunkBytes = 4000;

} // namespace

DownloadFixtureServer::DownloadFixtureServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads it back for url().
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

DownloadFixtureServer::~DownloadFixtureServer()
{
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    // After this join nothing adds to m_connections, so the last loop can walk it without the
    // lock.
    m_acceptThread.join();
    {
        // Shutdown wakes threads blocked in recv() or send(). The lock must end before the joins,
        // because serve() takes it on its way out.
        QMutexLocker lock(&m_mutex);
        for (int socket : m_sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    for (std::thread &t : m_connections)
        t.join();
}

QUrl DownloadFixtureServer::url(const QString &path) const
{
    // The port goes in first, so a "%20" in `path` is not taken for a place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void DownloadFixtureServer::setFile(const QByteArray &content, const QByteArray &etag)
{
    QMutexLocker lock(&m_mutex);
    m_content = content;
    m_etag = etag;
}

void DownloadFixtureServer::setFaults(const Faults &faults)
{
    QMutexLocker lock(&m_mutex);
    m_faults = faults;
}

void DownloadFixtureServer::setLastModified(const QByteArray &date)
{
    QMutexLocker lock(&m_mutex);
    m_lastModified = date;
}

QList<DownloadFixtureServer::Seen> DownloadFixtureServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_seen;
}

QByteArray DownloadFixtureServer::sampleBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    // The generator fills whole 32-bit words; this adds the rest. For size 10, two words cover
    // bytes 0 to 7 and the loop writes 8 and 9.
    for (qint64 i = size / 4 * 4; i < size; ++i)
        bytes[i] = char(generator.generate());
    return bytes;
}

void DownloadFixtureServer::acceptLoop()
{
    while (!m_stopping) {
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            return;
        QMutexLocker lock(&m_mutex);
        // Checked again under the lock, since destruction may have begun while accept() was
        // returning.
        if (m_stopping) {
            ::close(socket);
            return;
        }
        m_sockets.push_back(socket);
        m_connections.emplace_back([this, socket] { serve(socket); });
    }
}

void DownloadFixtureServer::serve(int socket)
{
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            QMutexLocker closing(&m_mutex);
            std::erase(m_sockets, socket);
            ::close(socket);
            return;
        }
        head.append(buffer, n);
    }
    const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Seen seen { requestLine.value(1), headerValue(lines, "Range"), headerValue(lines, "If-Range"), 0 };

    QMutexLocker lock(&m_mutex);
    const QByteArray content = m_content;
    const QByteArray etag = m_etag;
    const QByteArray lastModified = m_lastModified;
    // A reference, so the countdowns below reach m_faults and hold across connections.
    Faults &faults = m_faults;
    const bool cut = faults.cutTimes > 0 && faults.cutAfterBytes >= 0;
    if (cut)
        --faults.cutTimes;
    const bool stall = faults.stallTimes > 0 && faults.stallAfterBytes >= 0;
    if (stall)
        --faults.stallTimes;
    // Copied after the countdown, so its cutTimes may already be 0 on the answer to be cut; `cut`
    // and `stall` carry the decision.
    const Faults used = faults;

    qint64 first = 0;
    int status = 200;
    if (used.status != 0) {
        status = used.status;
    } else if (!seen.range.isEmpty() && !used.ignoreRange
        && (seen.ifRange.isEmpty() || used.ignoreIfRange || (!etag.isEmpty() && seen.ifRange == etag)
            || seen.ifRange == lastModified)) {
        // Only the start of the range counts; the answer runs to the end of the file. With 1000
        // bytes, "bytes=500-" gives 206 and "500-999/1000", while "bytes=1000-" gives 416.
        const QByteArray spec = seen.range.mid(seen.range.indexOf('=') + 1);
        first = spec.left(spec.indexOf('-')).toLongLong();
        status = first < content.size() ? 206 : 416;
    }
    seen.status = status;
    m_seen.append(seen);
    // Sending may stall for long, so it works on the copies taken above while other requests and
    // the setters go on.
    lock.unlock();

    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n";
    QByteArray body;
    if (status == 200 || status == 206) {
        body = content.mid(first);
        answer += "Accept-Ranges: bytes\r\nLast-Modified: " + lastModified + "\r\n";
        if (!etag.isEmpty())
            answer += "ETag: " + etag + "\r\n";
        answer += "Content-Type: application/octet-stream\r\n";
        if (status == 206)
            answer += "Content-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(content.size() - 1)
                + '/' + QByteArray::number(content.size()) + "\r\n";
    } else if (status == 416) {
        answer += "Content-Range: bytes */" + QByteArray::number(content.size()) + "\r\n";
    }
    const bool chunked = used.chunked && !body.isEmpty();
    if (chunked) {
        answer += "Transfer-Encoding: chunked\r\n";
        QByteArray framed;
        for (qint64 at = 0; at < body.size(); at += chunkBytes) {
            const QByteArray piece = body.mid(at, chunkBytes);
            framed += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        framed += "0\r\n\r\n";
        if (cut) {
            // Whole chunks up to the cut, then the first digit of the next size line.
            const qint64 whole = std::min(used.cutAfterBytes, qint64(body.size())) / chunkBytes;
            // A full chunk takes 4007 bytes: "fa0", two line ends of 2 bytes each and 4000 of
            // data. A cut at 100000 keeps 25 chunks and one digit, 100176 bytes.
            framed = framed.left(whole * (chunkBytes + 7) + 1);
        }
        body = framed;
    } else {
        // Gives the full length even when a cut follows, so the client can tell that bytes are
        // missing.
        answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    answer += "\r\n";
    bool open = sendAll(socket, answer.constData(), answer.size());

    constexpr qint64 chunk = 16 * 1024;
    qint64 sent = 0;
    bool stalled = false;
    while (open && sent < body.size() && !m_stopping) {
        qint64 n = std::min(chunk, body.size() - sent);
        // A cut at 100000 sends six pieces of 16384 bytes, then 1696, and leaves the loop.
        if (cut && !chunked)
            n = std::min(n, used.cutAfterBytes - sent);
        if (stall && !stalled)
            n = std::min(n, used.stallAfterBytes - sent);
        // A stall or cut at 0 makes n zero: nothing is sent, but the checks below still run.
        if (n > 0) {
            open = sendAll(socket, body.constData() + sent, n);
            sent += n;
        }
        if (cut && !chunked && sent >= used.cutAfterBytes)
            break;
        if (stall && !stalled && sent >= used.stallAfterBytes) {
            stalled = true;
            for (int waited = 0; waited < used.stallMs && !m_stopping; waited += 10)
                QThread::msleep(10);
        }
        if (used.bytesPerSecond > 0 && n > 0)
            QThread::usleep(static_cast<unsigned long>(n * 1000000 / used.bytesPerSecond));
    }
    {
        // Removed before the close, as the kernel may reuse the number and the destructor would
        // then shut down a stranger's socket.
        QMutexLocker closing(&m_mutex);
        std::erase(m_sockets, socket);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}
