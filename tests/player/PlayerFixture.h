#pragma once

// Shared by the player tests: an ffmpeg-made clip served over HTTP with Range support (what
// the shared FixtureServer, which answers whole bodies, cannot do), and the service's
// resume operations read back from a FixtureServer as one log.

#include "support/FixtureServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace PlayerFixture {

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
            QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-g"),
            QStringLiteral("10"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-movflags"),
            QStringLiteral("+faststart"), path });
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

// Makes a Matroska clip with two audio tracks (languages "mya" then "eng") and two
// subtitle tracks (the same), `seconds` long. Returns an empty string when ffmpeg fails.
inline QString makeMultiTrackClip(const QString &directory, int seconds)
{
    const QDir dir(directory);
    for (const char *language : { "mya", "eng" }) {
        QFile srt(dir.filePath(QStringLiteral("%1.srt").arg(QLatin1String(language))));
        if (!srt.open(QIODevice::WriteOnly))
            return {};
        srt.write(QByteArray("1\n00:00:00,000 --> 00:10:00,000\n") + language + "\n");
    }
    const QString path = dir.filePath(QStringLiteral("tracks.mkv"));
    const QString duration = QString::number(seconds);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=size=160x90:rate=5:duration=") + duration, QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=") + duration,
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=660:duration=") + duration, QStringLiteral("-i"),
            dir.filePath(QStringLiteral("mya.srt")), QStringLiteral("-i"), dir.filePath(QStringLiteral("eng.srt")),
            QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"),
            QStringLiteral("-map"), QStringLiteral("2:a"), QStringLiteral("-map"), QStringLiteral("3:s"),
            QStringLiteral("-map"), QStringLiteral("4:s"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac"),
            QStringLiteral("-c:s"), QStringLiteral("srt"), QStringLiteral("-metadata:s:a:0"),
            QStringLiteral("language=mya"), QStringLiteral("-metadata:s:a:1"), QStringLiteral("language=eng"),
            QStringLiteral("-metadata:s:s:0"), QStringLiteral("language=mya"), QStringLiteral("-metadata:s:s:1"),
            QStringLiteral("language=eng"), path });
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

// Serves /media/clip.mp4 (streamed, Range honoured), /media/<name>.m3u8 (a one-segment
// playlist of the clip), /media/reads-local.m3u8 (a playlist whose segment is the clip's
// file:/// address on this machine) and a 404 for /media/missing.mp4; records each
// request's User-Agent.
class MediaServer
{
public:
    explicit MediaServer(QString clipPath)
        : m_clipPath(std::move(clipPath))
    {
        m_server.Get("/media/clip.mp4", [this](const httplib::Request &request, httplib::Response &response) {
            record(request);
            serveClip(response);
        });
        m_server.Get("/media/reads-local.m3u8", [this](const httplib::Request &request, httplib::Response &response) {
            record(request);
            const QByteArray local = QUrl::fromLocalFile(m_clipPath).toEncoded();
            response.set_content(
                QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:900\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                           "#EXTINF:900.0,\n"
                    + local + "\n#EXT-X-ENDLIST\n")
                    .toStdString(),
                "application/vnd.apple.mpegurl");
        });
        m_server.Get(R"(/media/(\w+)\.m3u8)", [this](const httplib::Request &request, httplib::Response &response) {
            record(request);
            response.set_content("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:900\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                                 "#EXTINF:900.0,\nclip.mp4\n#EXT-X-ENDLIST\n",
                "application/vnd.apple.mpegurl");
        });
        m_server.Get(R"(/media/missing\.mp4)", [this](const httplib::Request &request, httplib::Response &response) {
            record(request);
            response.status = 404;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~MediaServer()
    {
        m_server.stop();
        m_thread.join();
    }

    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)); }

    QStringList userAgents() const
    {
        std::lock_guard lock(m_mutex);
        return m_userAgents;
    }

private:
    void record(const httplib::Request &request)
    {
        std::lock_guard lock(m_mutex);
        m_userAgents.append(QString::fromStdString(request.get_header_value("User-Agent")));
    }

    void serveClip(httplib::Response &response)
    {
        auto file = std::make_shared<QFile>(m_clipPath);
        if (!file->open(QIODevice::ReadOnly)) {
            response.status = 500;
            return;
        }
        response.set_content_provider(
            size_t(file->size()), "video/mp4", [file](size_t offset, size_t length, httplib::DataSink &sink) {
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
    QStringList m_userAgents;
};

// Paths of the operations the players use, under the service base "/api".
inline const QString kGetMovieResume = QStringLiteral("/api/pro/mobile/get/movie/resume");
inline const QString kSaveMovieResume = QStringLiteral("/api/pro/mobile/save/movie/resume");
inline const QString kGetEpisodeResume = QStringLiteral("/api/tv/save/episode/recent");
inline const QString kSaveEpisodeResume = QStringLiteral("/api/pro/mobile/save/episode/resume");
inline const QString kEpisodeList = QStringLiteral("/api/get/tv/main/episode/list");

// Answers that say "nothing remembered" and "saved", and an empty episode list.
inline void answerDefaults(FixtureServer &service)
{
    for (const QString &path : { kGetMovieResume, kGetEpisodeResume })
        service.answer(path, R"({"success":false,"message":0})");
    for (const QString &path : { kSaveMovieResume, kSaveEpisodeResume })
        service.answer(path, R"({"success":true,"message":"saved"})");
    service.answer(kEpisodeList, "[]");
}

// The player operations the service received, in order: "fetch movie 5",
// "save episode 7 3", "episodes 9".
inline QStringList resumeLog(const FixtureServer &service)
{
    QStringList log;
    for (const FixtureServer::Request &request : service.requests()) {
        const QUrlQuery form = request.form();
        const QString movie = form.queryItemValue(QStringLiteral("movie_id"));
        const QString episode = form.queryItemValue(QStringLiteral("episode_id"));
        const QString position = form.queryItemValue(QStringLiteral("position"));
        if (request.path == kGetMovieResume)
            log << QStringLiteral("fetch movie ") + movie;
        else if (request.path == kGetEpisodeResume)
            log << QStringLiteral("fetch episode ") + episode;
        else if (request.path == kSaveMovieResume)
            log << QStringLiteral("save movie %1 %2").arg(movie, position);
        else if (request.path == kSaveEpisodeResume)
            log << QStringLiteral("save episode %1 %2").arg(episode, position);
        else if (request.path == kEpisodeList)
            log << QStringLiteral("episodes ") + form.queryItemValue(QStringLiteral("id"));
    }
    return log;
}

} // namespace PlayerFixture
