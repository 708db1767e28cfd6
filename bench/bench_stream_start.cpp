// Time from opening a stream to its first frame on screen: the application's player (libmpv
// drawing through the render API into a Qt Quick window, as the player screens do) against
// the bare `mpv` command (its OpenGL output in its own window), like with like:
//
//   cold: a fresh process per run on both sides;
//   warm: one long-lived player loading the same link again and again on both sides
//         (`mpv --idle` driven over its IPC socket).
//
// Both sides are timed from mpv's own log: from "Opening <link>" to "playback restart"
// (the first frame handed to the video output). Prints the medians and both ratios
// player / mpv.
//
//   bench_stream_start [runs] [media URL | tv | movie]
//
// Without a URL the real zentri-sandbox is started on free ports and its MP4 is used; with
// "tv" the link is a live TV channel's, taken the way the TV screen takes it (sign in, the
// channel list, the link deciphered): an HLS playlist and its segments; with "movie" it is a
// movie's first server, taken as its detail screen's Watch takes it (the link operation, the
// link deciphered), so the road's link is compared with bare mpv on that same link. Needs OpenGL: run
// under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 with Mesa).

#include "BenchWait.h"
#include "SandboxProcess.h"
#include "app/Startup.h"
#include "config/DeploymentSettings.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "player/MpvVideoItem.h"
#include "util/Encrypter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {

constexpr int kTimeoutMs = 60'000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

QString range(const QList<double> &values)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1–%2").arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs = kTimeoutMs)
{
    return BenchWait::until(done, timeoutMs);
}

double logSeconds(const QString &line)
{
    // "[   0.115][v][file] Opening ..."
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return close > 1 ? line.mid(1, close - 1).trimmed().toDouble() : -1;
}

// Every "Opening <link>" → "playback restart" interval of an mpv log, in milliseconds.
QList<double> openToFirstFrame(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<double> intervals;
    double opened = -1;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (opened < 0 && line.contains(QLatin1String("Opening ")) && line.contains(QLatin1String("://")))
            opened = logSeconds(line);
        else if (opened >= 0 && line.contains(QLatin1String("playback restart"))) {
            intervals << (logSeconds(line) - opened) * 1000;
            opened = -1;
        }
    }
    return intervals;
}

// The application's side, in this process: a window with the video item, the link opened
// `loads` times in the same player. The log goes to `logPath`.
int runAppPlayer(const QUrl &url, int loads, const QString &logPath)
{
    QQuickWindow window;
    window.resize(960, 540);
    QQmlEngine engine;
    Startup::prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import Zentri\nMpvVideoItem { width: 960; height: 540 }", QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *video = qobject_cast<MpvVideoItem *>(root.get());
    if (!video || !video->player()->isValid()) {
        std::fprintf(stderr, "no video item: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    video->setParentItem(window.contentItem());
    mpv_handle *handle = video->player()->handle().get();
    mpv_set_option_string(handle, "log-file", logPath.toUtf8().constData());
    // No sound on either side: a machine without a sound card would otherwise time its
    // failing audio drivers.
    mpv_set_option_string(handle, "ao", "null");
    window.show();

    MediaRequest request;
    request.url = url;
    request.userAgent = QStringLiteral("Zentri Movie/bench (MAC) User/bench@example.com Plan/Guest");
    request.startPaused = false;
    for (int i = 0; i < loads; ++i) {
        const int frames = video->framesRendered();
        bool restarted = false;
        const auto connection
            = QObject::connect(video->player(), &MpvPlayer::playbackRestarted, [&restarted] { restarted = true; });
        video->player()->open(request);
        const bool ok = waitFor([&] { return restarted && video->framesRendered() > frames; });
        QObject::disconnect(connection);
        if (!ok)
            return 1;
        video->player()->stop();
        waitFor([video] { return !video->player()->loaded(); }, 5'000);
    }
    return 0;
}

QStringList mpvArguments(const QString &logPath)
{
    // The same decoding settings as the application's player; OpenGL output like its render
    // path, its window (and GL context) made before the link is opened, as the application's
    // window and render context exist before it loads anything.
    return { QStringLiteral("--no-config"), QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-api=opengl"),
        QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--ao=null"), QStringLiteral("--hwdec=auto-safe"),
        QStringLiteral("--ytdl=no"), QStringLiteral("--load-scripts=no"), QStringLiteral("--osc=no"),
        QStringLiteral("--really-quiet"), QStringLiteral("--geometry=960x540"),
        QStringLiteral("--force-window=immediate"), QStringLiteral("--log-file=") + logPath };
}

// Cold, bare mpv: a fresh process that opens the link, shows one frame and exits.
QList<double> coldMpv(const QUrl &url, const QString &logPath)
{
    QFile::remove(logPath);
    QProcess mpv;
    mpv.start(QStringLiteral("mpv"),
        mpvArguments(logPath) << QStringLiteral("--frames=1") << url.toString(QUrl::FullyEncoded));
    if (!mpv.waitForFinished(kTimeoutMs) || mpv.exitCode() != 0)
        return {};
    return openToFirstFrame(logPath);
}

// Cold, the application's player: a fresh process of this program in its player mode.
QList<double> coldApp(const QUrl &url, const QString &logPath)
{
    QFile::remove(logPath);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--app-player"), url.toString(QUrl::FullyEncoded), QStringLiteral("1"), logPath });
    if (!child.waitForFinished(kTimeoutMs) || child.exitCode() != 0)
        return {};
    return openToFirstFrame(logPath);
}

// Warm, bare mpv: one idle process loading the link `loads` times over its IPC socket.
QList<double> warmMpv(const QUrl &url, int loads, const QString &logPath, const QString &socketPath)
{
    QFile::remove(logPath);
    QProcess mpv;
    mpv.start(QStringLiteral("mpv"),
        mpvArguments(logPath) << QStringLiteral("--idle=yes") << QStringLiteral("--input-ipc-server=") + socketPath);
    QLocalSocket socket;
    const bool connected = waitFor(
        [&] {
            socket.connectToServer(socketPath);
            return socket.waitForConnected(100);
        },
        10'000);
    QByteArray events;
    for (int i = 0; connected && i < loads; ++i) {
        events.clear();
        socket.write(
            "{\"command\":[\"loadfile\",\"" + url.toString(QUrl::FullyEncoded).toUtf8() + "\",\"replace\"]}\n");
        socket.flush();
        if (!waitFor([&] {
                socket.waitForReadyRead(10);
                events += socket.readAll();
                return events.contains("\"playback-restart\"");
            }))
            break;
        socket.write("{\"command\":[\"stop\"]}\n");
        socket.flush();
        waitFor(
            [&] {
                socket.waitForReadyRead(10);
                events += socket.readAll();
                return events.contains("\"idle\"");
            },
            5'000);
    }
    if (socket.state() == QLocalSocket::ConnectedState) {
        socket.write("{\"command\":[\"quit\"]}\n");
        socket.flush();
    }
    if (!mpv.waitForFinished(10'000))
        mpv.kill();
    return openToFirstFrame(logPath);
}

// Warm, the application's player: one process, one player, the link loaded `loads` times.
QList<double> warmApp(const QUrl &url, int loads, const QString &logPath)
{
    QFile::remove(logPath);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--app-player"), url.toString(QUrl::FullyEncoded), QString::number(loads), logPath });
    if (!child.waitForFinished(kTimeoutMs * 2) || child.exitCode() != 0)
        return {};
    return openToFirstFrame(logPath);
}

// Signs the sandbox's demo account in, then runs `fetch` with its bearer token; `fetch` calls
// `finish` with the deciphered link (or an empty one). Empty when any step fails.
using LinkFetch = std::function<RequestHandle(ApiService &, const QString &bearer, QObject *context,
    const QByteArray &decryptKey, std::function<void(QUrl)> finish)>;
QUrl signedInLink(const SandboxProcess &sandbox, const LinkFetch &fetch)
{
    const DeploymentSettings settings = DeploymentSettings::loadFrom({});
    const QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
    HttpClient client { QUrl(sandbox.api()) };
    ApiService api(client, QUrl(sandbox.replay()));
    QObject context;
    QUrl link;
    bool done = false;
    RequestHandle step;
    const auto finish = [&](QUrl url) {
        link = std::move(url);
        done = true;
    };
    const RequestHandle login = api.login(ini.value(QStringLiteral("sandbox/demoEmail")).toString(),
        ini.value(QStringLiteral("sandbox/demoPassword")).toString(), &context, [&](ApiResult<LoginResponse> signedIn) {
            if (!signedIn)
                return finish({});
            step = fetch(api, QStringLiteral("Bearer ") + signedIn->token, &context, settings.decryptKey, finish);
        });
    waitFor([&] { return done; }, 20'000);
    return link;
}

QUrl deciphered(const QString &enciphered, const QByteArray &key)
{
    const DecryptResult url = Encrypter::decryptWithKey(enciphered, key);
    return url ? QUrl(*url) : QUrl();
}

// The first live TV channel that is not a YouTube one, as the TV screen takes it.
QUrl tvChannelLink(const SandboxProcess &sandbox)
{
    return signedInLink(sandbox,
        [](ApiService &api, const QString &bearer, QObject *context, const QByteArray &key,
            std::function<void(QUrl)> finish) {
            return api.getTvChannels(bearer, context, [key, finish](ApiResult<QList<TvChannel>> list) {
                for (const TvChannel &channel : list ? *list : QList<TvChannel>()) {
                    if (channel.type != QStringLiteral("youtube"))
                        return finish(deciphered(channel.link, key));
                }
                finish({});
            });
        });
}

// A movie's first server, as the detail screen's Watch and server choice take it.
QUrl movieLink(const SandboxProcess &sandbox, qint64 movieId)
{
    return signedInLink(sandbox,
        [movieId](ApiService &api, const QString &bearer, QObject *context, const QByteArray &key,
            std::function<void(QUrl)> finish) {
            return api.getMovieLink(bearer, movieId, context, [key, finish](ApiResult<MovieLinkResponse> links) {
                const std::optional<QString> first = !links ? std::nullopt
                    : links->vstream                        ? links->vstream
                    : links->vbackup                        ? links->vbackup
                                                            : links->freemium;
                finish(first ? deciphered(*first, key) : QUrl());
            });
        });
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments();

    if (args.size() == 5 && args[1] == QLatin1String("--app-player"))
        return runAppPlayer(QUrl(args[2]), std::max(1, args[3].toInt()), args[4]);

    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 7;
    const QString source = args.value(2);
    const bool tv = source == QLatin1String("tv");
    const bool movie = source == QLatin1String("movie");
    QUrl url = !source.isEmpty() && !tv && !movie ? QUrl(source) : QUrl();
    SandboxProcess sandbox;
    if (url.isEmpty()) {
        if (!sandbox.start()) {
            std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
            return 1;
        }
        url = tv    ? tvChannelLink(sandbox)
            : movie ? movieLink(sandbox, 1390)
                    : QUrl(sandbox.service() + QStringLiteral("/media/stream/Bench.mp4"));
        if (url.isEmpty()) {
            std::fprintf(stderr, "no link from the sandbox\n");
            return 1;
        }
    }

    QTemporaryDir dir;
    const QString appLog = dir.filePath(QStringLiteral("app.log"));
    const QString mpvLog = dir.filePath(QStringLiteral("mpv.log"));
    std::printf("stream: %s, %d runs each; open to first frame, from mpv's log\n", qPrintable(url.toString()), runs);

    QList<double> appCold, mpvCold;
    for (int i = 0; i < runs; ++i) {
        // Alternate which side goes first, so that neither always meets a warmer server.
        QList<double> a, m;
        if (i % 2) {
            a = coldApp(url, appLog);
            m = coldMpv(url, mpvLog);
        } else {
            m = coldMpv(url, mpvLog);
            a = coldApp(url, appLog);
        }
        if (a.isEmpty() || m.isEmpty()) {
            std::fprintf(stderr, "cold run %d failed\n", i + 1);
            continue;
        }
        appCold << a.first();
        mpvCold << m.first();
        std::printf("cold run %d: player %.1f ms, mpv %.1f ms\n", i + 1, a.first(), m.first());
    }

    // One extra load on each side warms caches and decoders; it is not counted.
    QList<double> appWarm = warmApp(url, runs + 1, appLog);
    QList<double> mpvWarm = warmMpv(url, runs + 1, mpvLog, dir.filePath(QStringLiteral("mpv.sock")));
    if (!appWarm.isEmpty())
        appWarm.removeFirst();
    if (!mpvWarm.isEmpty())
        mpvWarm.removeFirst();
    for (qsizetype i = 0; i < std::max(appWarm.size(), mpvWarm.size()); ++i)
        std::printf("warm run %lld: player %.1f ms, mpv %.1f ms\n", static_cast<long long>(i + 1), appWarm.value(i, -1),
            mpvWarm.value(i, -1));

    if (appCold.isEmpty() || mpvCold.isEmpty() || appWarm.isEmpty() || mpvWarm.isEmpty()) {
        std::fprintf(stderr, "not enough runs finished\n");
        return 1;
    }
    std::printf("cold median: player %.1f ms (%s), mpv %.1f ms (%s)\n", median(appCold), qPrintable(range(appCold)),
        median(mpvCold), qPrintable(range(mpvCold)));
    std::printf("warm median: player %.1f ms (%s), mpv %.1f ms (%s)\n", median(appWarm), qPrintable(range(appWarm)),
        median(mpvWarm), qPrintable(range(mpvWarm)));
    std::printf("ratio player / mpv, cold: %.2f\n", median(appCold) / median(mpvCold));
    std::printf("ratio player / mpv, warm: %.2f\n", median(appWarm) / median(mpvWarm));
    return 0;
}
