#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QUrl>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// A file server on 127.0.0.1 for download tests, written on bare sockets so that it can
// misbehave the way real servers do: it answers Range and If-Range (ETag) like a proper
// server, and on demand cuts a transfer, stalls in the middle of one, throttles, ignores Range
// (answering 200) or If-Range (a part of whatever file it has now), sends no length (chunked),
// or serves a file that has changed. One request per connection.
//
//   DownloadFixtureServer server;
//   server.setFile(bytes, "\"v1\"");
//   server.setFaults({ .cutAfterBytes = 100000, .cutTimes = 1 });
//   engine.enqueue({ "f", server.url(), folder, "f.bin" });
class DownloadFixtureServer
{
public:
    struct Faults
    {
        qint64 cutAfterBytes = -1; // close the connection after this many body bytes...
        int cutTimes = 0; // ...on this many answers
        qint64 stallAfterBytes = -1; // go silent after this many body bytes...
        int stallMs = 0; // ...for this long
        int stallTimes = 0;
        bool ignoreRange = false; // always the whole file with 200
        int bytesPerSecond = 0; // 0: as fast as the socket takes it
        int status = 0; // answer every request with this status and no body
        bool ignoreIfRange = false; // answer a Range with a part of the current file, whatever If-Range says
        // No Content-Length: the body goes in chunks of 4000 bytes. A cut then falls after the
        // last whole chunk before cutAfterBytes and one digit of the next chunk's size line,
        // where Qt 6.4 most often reports the cut answer as complete.
        bool chunked = false;
    };

    struct Seen
    {
        QByteArray path;
        QByteArray range; // the Range header, empty when absent
        QByteArray ifRange;
        int status = 0;
    };

    DownloadFixtureServer();
    ~DownloadFixtureServer();
    DownloadFixtureServer(const DownloadFixtureServer &) = delete;
    DownloadFixtureServer &operator=(const DownloadFixtureServer &) = delete;

    // Every path serves the same file.
    QUrl url(const QString &path = QStringLiteral("/file.bin")) const;
    // An empty `etag` sends none.
    void setFile(const QByteArray &content, const QByteArray &etag);
    void setLastModified(const QByteArray &date);
    void setFaults(const Faults &faults);
    QList<Seen> requests() const;

    // Deterministic bytes for a test file.
    static QByteArray sampleBytes(qint64 size, quint32 seed);

private:
    void acceptLoop();
    void serve(int socket);

    int m_listener = -1;
    int m_port = 0;
    std::atomic_bool m_stopping = false;
    std::thread m_acceptThread;
    mutable QMutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<int> m_sockets;
    QByteArray m_content;
    QByteArray m_etag;
    QByteArray m_lastModified = "Mon, 07 Dec 2026 10:00:00 GMT";
    Faults m_faults;
    QList<Seen> m_seen;
};
