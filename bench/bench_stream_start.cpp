// Time from opening a stream to its first decoded frame: the application's player
// (libmpv, no video output) against the bare `mpv` command on the same URL.
//
//   bench_stream_start [URL] [runs]
//
// Without a URL a 60 s H.264 clip is made with ffmpeg and served over HTTP on 127.0.0.1.
// Prints the medians and the ratio player / mpv of the time from opening to the first
// frame (mpv's side read from its own timestamped log), and for reference the times that
// include start-up (the player's handle creation, mpv's whole process).

#include "player/MpvPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <httplib.h>
#include <thread>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Milliseconds from creating a player to its first frame, or -1 on failure.
double timePlayer(const QUrl &url, double *openToFrame)
{
    QElapsedTimer clock;
    clock.start();
    MpvPlayer player(MpvPlayer::Output::None);
    QElapsedTimer openClock;
    openClock.start();
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&player, &MpvPlayer::playbackRestarted, &loop, [&] {
        ok = true;
        loop.quit();
    });
    QObject::connect(&player, &MpvPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    MediaRequest request;
    request.url = url;
    request.userAgent = QStringLiteral("Zentri Movie/bench (MAC) User/bench@example.com Plan/Guest");
    request.allowHlsProtocols = MediaRequest::looksLikeHls(url.toString());
    request.startPaused = false;
    player.open(request);
    loop.exec();
    *openToFrame = double(openClock.nsecsElapsed()) / 1e6;
    return ok ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

struct CommandTiming
{
    double total = -1;       // process start to exit
    double openToFrame = -1; // from its log: first "Opening <url>" to "playback restart"
};

double logSeconds(const QString &line)
{
    // "[   0.115][v][file] Opening ..."
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return close > 1 ? line.mid(1, close - 1).trimmed().toDouble() : -1;
}

// Runs `mpv` to open the URL, decode one frame and exit.
CommandTiming timeMpvCommand(const QUrl &url, const QString &logPath)
{
    CommandTiming timing;
    QFile::remove(logPath);
    QProcess mpv;
    QElapsedTimer clock;
    clock.start();
    mpv.start(QStringLiteral("mpv"), { QStringLiteral("--no-config"), QStringLiteral("--vo=null"),
                                        QStringLiteral("--ao=null"), QStringLiteral("--frames=1"),
                                        QStringLiteral("--really-quiet"), QStringLiteral("--ytdl=no"),
                                        QStringLiteral("--log-file=") + logPath, url.toString(QUrl::FullyEncoded) });
    if (!mpv.waitForFinished(60'000) || mpv.exitStatus() != QProcess::NormalExit || mpv.exitCode() != 0)
        return timing;
    timing.total = double(clock.nsecsElapsed()) / 1e6;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return timing;
    double opened = -1;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (opened < 0 && line.contains(QLatin1String("Opening ")) && line.contains(QLatin1String("://")))
            opened = logSeconds(line);
        else if (opened >= 0 && line.contains(QLatin1String("playback restart"))) {
            timing.openToFrame = (logSeconds(line) - opened) * 1000;
            break;
        }
    }
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 7;

    QTemporaryDir dir;
    httplib::Server server;
    std::thread serverThread;
    std::string data; // the served clip; outlives the server
    QUrl url;
    if (args.size() > 1) {
        url = QUrl(args[1]);
    } else {
        const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
                                         { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                           QStringLiteral("testsrc=size=1280x720:rate=25:duration=60"),
                                           QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                           QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                                           QStringLiteral("yuv420p"), QStringLiteral("-movflags"),
                                           QStringLiteral("+faststart"), clip });
        if (rc != 0) {
            std::fprintf(stderr, "ffmpeg could not make the clip\n");
            return 1;
        }
        QFile file(clip);
        file.open(QIODevice::ReadOnly);
        data = file.readAll().toStdString();
        server.Get("/clip.mp4", [&data](const httplib::Request &, httplib::Response &response) {
            response.set_content_provider(data.size(), "video/mp4",
                                          [&data](size_t offset, size_t length, httplib::DataSink &sink) {
                                              sink.write(data.data() + offset, std::min<size_t>(length, 256 * 1024));
                                              return true;
                                          });
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        serverThread = std::thread([&server] { server.listen_after_bind(); });
        url = QUrl(QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(port));
    }

    std::printf("stream: %s, %d runs each\n", qPrintable(url.toString()), runs);
    const QString logPath = dir.filePath(QStringLiteral("mpv.log"));
    QList<double> player, playerOpen, command, commandOpen;
    for (int i = 0; i < runs; ++i) {
        double openToFrame = 0;
        const double p = timePlayer(url, &openToFrame);
        const CommandTiming c = timeMpvCommand(url, logPath);
        if (p < 0 || c.total < 0 || c.openToFrame < 0) {
            std::fprintf(stderr, "run %d failed (player %.1f ms, mpv %.1f ms)\n", i + 1, p, c.total);
            continue;
        }
        player << p;
        playerOpen << openToFrame;
        command << c.total;
        commandOpen << c.openToFrame;
        std::printf("run %d: open to first frame: player %.1f ms, mpv %.1f ms | with start-up: player %.1f ms, "
                    "mpv process %.1f ms\n",
                    i + 1, openToFrame, c.openToFrame, p, c.total);
    }
    if (serverThread.joinable()) {
        server.stop();
        serverThread.join();
    }
    if (player.isEmpty())
        return 1;
    const double open = median(playerOpen);
    const double commandOpenMedian = median(commandOpen);
    std::printf("median open to first frame: player %.1f ms, mpv command %.1f ms\n", open, commandOpenMedian);
    std::printf("median with start-up: player %.1f ms, mpv process %.1f ms\n", median(player), median(command));
    std::printf("ratio player / mpv (open to first frame): %.2f\n", open / commandOpenMedian);
    return 0;
}
