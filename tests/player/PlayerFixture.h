#pragma once

// Shared by the player tests: a short-lived fixture service on 127.0.0.1 that serves an
// ffmpeg-made clip (with Range support) and answers the resume operations, recording
// what it saw in order.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <map>
#include <mutex>
#include <thread>

namespace PlayerFixture {

// The service's envelope around `plain`: Base64 of {"iv", "value"} with AES-256-CBC.
inline QString encipher(const QByteArray &plain, const QByteArray &key)
{
    QByteArray iv(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), int(iv.size()));
    QByteArray out(plain.size() + 32, '\0');
    int written = 0;
    int tail = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + written, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(written + tail);
    const QJsonObject envelope { { QStringLiteral("iv"), QString::fromLatin1(iv.toBase64()) },
                                 { QStringLiteral("value"), QString::fromLatin1(out.toBase64()) } };
    return QString::fromLatin1(QJsonDocument(envelope).toJson(QJsonDocument::Compact).toBase64());
}

// Makes a small H.264 clip: 160×90 test pattern at 5 frames per second, `seconds` long
// (long enough to hold the minute positions the rules are about). Returns an empty
// string when ffmpeg fails.
inline QString makeClip(const QString &directory, int seconds)
{
    const QString path = QDir(directory).filePath(QStringLiteral("clip.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                   QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc=size=160x90:rate=5:duration=%1").arg(seconds), QStringLiteral("-c:v"),
                   QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                   QStringLiteral("-g"), QStringLiteral("10"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                   QStringLiteral("-movflags"), QStringLiteral("+faststart"), path });
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

class Server
{
public:
    explicit Server(QString clipPath)
        : m_clipPath(std::move(clipPath))
    {
        m_server.Get("/media/clip.mp4", [this](const httplib::Request &request, httplib::Response &response) {
            record(QStringLiteral("media"), request);
            serveClip(response);
        });
        m_server.Get(R"(/media/(\w+)\.m3u8)", [this](const httplib::Request &request, httplib::Response &response) {
            record(QStringLiteral("media"), request);
            response.set_content("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:900\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                                 "#EXTINF:900.0,\nclip.mp4\n#EXT-X-ENDLIST\n",
                                 "application/vnd.apple.mpegurl");
        });
        m_server.Get(R"(/media/missing\.mp4)", [this](const httplib::Request &request, httplib::Response &response) {
            record(QStringLiteral("media"), request);
            response.status = 404;
        });
        resumeRoute("/api/pro/mobile/get/movie/resume", "fetch movie", "movie_id", true);
        resumeRoute("/api/tv/save/episode/recent", "fetch episode", "episode_id", true);
        resumeRoute("/api/pro/mobile/save/movie/resume", "save movie", "movie_id", false);
        resumeRoute("/api/pro/mobile/save/episode/resume", "save episode", "episode_id", false);
        m_server.Post("/api/get/tv/main/episode/list", [this](const httplib::Request &request, httplib::Response &response) {
            std::lock_guard lock(m_mutex);
            m_resumeLog.append(QStringLiteral("episodes %1").arg(QString::fromStdString(request.get_param_value("id"))));
            response.status = m_episodeList.first;
            response.set_content(m_episodeList.second, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Server()
    {
        m_server.stop();
        m_thread.join();
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QUrl url(const QString &path) const { return QUrl(origin() + path); }

    // The raw answer body of a resume fetch for one id (default: no remembered position).
    void setResumeAnswer(int id, const std::string &body, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_answers[id] = { status, body };
    }

    void setEpisodeList(const std::string &body, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_episodeList = { status, body };
    }

    // "fetch movie 5", "save episode 7 3", "episodes 9", ... in the order they arrived.
    QStringList resumeLog() const
    {
        std::lock_guard lock(m_mutex);
        return m_resumeLog;
    }
    QStringList mediaUserAgents() const
    {
        std::lock_guard lock(m_mutex);
        return m_mediaUserAgents;
    }
    QStringList authorizations() const
    {
        std::lock_guard lock(m_mutex);
        return m_authorizations;
    }

private:
    void record(const QString &kind, const httplib::Request &request)
    {
        std::lock_guard lock(m_mutex);
        if (kind == QLatin1String("media"))
            m_mediaUserAgents.append(QString::fromStdString(request.get_header_value("User-Agent")));
    }

    void resumeRoute(const char *path, const char *label, const char *idField, bool answers)
    {
        m_server.Post(path, [=, this](const httplib::Request &request, httplib::Response &response) {
            const int id = std::atoi(request.get_param_value(idField).c_str());
            QString line = QStringLiteral("%1 %2").arg(QLatin1String(label)).arg(id);
            if (request.has_param("position"))
                line += QLatin1Char(' ') + QString::fromStdString(request.get_param_value("position"));
            std::pair<int, std::string> answer { 200, R"({"success":false,"message":0})" };
            {
                std::lock_guard lock(m_mutex);
                m_resumeLog.append(line);
                m_authorizations.append(QString::fromStdString(request.get_header_value("Authorization")));
                if (answers && m_answers.count(id))
                    answer = m_answers.at(id);
            }
            response.status = answer.first;
            response.set_content(answers ? answer.second : R"({"success":true,"message":"saved"})",
                                 "application/json");
        });
    }

    void serveClip(httplib::Response &response)
    {
        auto file = std::make_shared<QFile>(m_clipPath);
        if (!file->open(QIODevice::ReadOnly)) {
            response.status = 500;
            return;
        }
        response.set_content_provider(size_t(file->size()), "video/mp4",
                                      [file](size_t offset, size_t length, httplib::DataSink &sink) {
                                          file->seek(qint64(offset));
                                          const QByteArray chunk = file->read(qint64(std::min<size_t>(length, 64 * 1024)));
                                          if (chunk.isEmpty())
                                              return false;
                                          sink.write(chunk.constData(), size_t(chunk.size()));
                                          return true;
                                      });
    }

    QString m_clipPath;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<int, std::pair<int, std::string>> m_answers;
    std::pair<int, std::string> m_episodeList { 200, "[]" };
    QStringList m_resumeLog;
    QStringList m_mediaUserAgents;
    QStringList m_authorizations;
};

} // namespace PlayerFixture
