// Download throughput and memory: the engine against curl, fetching the sandbox's large file
// over loopback into a temporary folder, alternating, several rounds. Prints both throughputs,
// their ratio, the engine's peak resident memory above the idle process, and the longest
// stall of the event loop while the engine downloads. Then a busy disk: three transfers at
// once, recorded in the download store as the application does, while another thread writes
// and fsyncs on the same disk without a pause; prints the longest stall of the event loop.
//
//   bench_download [MiB (default 1024)] [rounds (default 2)]
// The sandbox keeps its media in <temp>/zentri-bench-download between runs.
#include "ProcessMemory.h"
#include "SandboxProcess.h"
#include "data/local/DownloadDatabase.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadLedger.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

struct EngineRun
{
    double seconds = 0;
    double peakRssMb = 0;
    qint64 longestStallMs = 0;
    bool complete = false;
};

EngineRun runEngine(const QUrl &url, const QString &folder, const QString &records)
{
    EngineRun run;
    DownloadEngine engine(records);
    QEventLoop loop;
    QObject::connect(&engine, &DownloadEngine::statusChanged, &loop,
        [&](const QString &, DownloadStatus status, const QString &message) {
            if (status == DownloadStatus::Complete || status == DownloadStatus::Failed) {
                run.complete = status == DownloadStatus::Complete;
                if (!run.complete)
                    std::fprintf(stderr, "engine: %s\n", qPrintable(message));
                loop.quit();
            }
        });
    // A 10 ms heartbeat: the largest gap between two beats is the longest stall.
    QElapsedTimer sinceBeat;
    QTimer heartbeat;
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, &loop, [&] {
        run.longestStallMs = std::max(run.longestStallMs, sinceBeat.restart());
        run.peakRssMb = std::max(run.peakRssMb, readMemory().rssMb);
    });
    QElapsedTimer clock;
    clock.start();
    sinceBeat.start();
    heartbeat.start();
    engine.enqueue({ "bench.mp4", url, folder, "bench.mp4" });
    loop.exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

// Writes 1 MiB and fdatasyncs it, over and over, into one file of `folder`, until stopped.
class BusyDisk
{
public:
    explicit BusyDisk(const QString &folder)
        : m_path(QDir(folder).filePath(QStringLiteral("busy-disk.bin")).toStdString())
    {
        m_thread = std::thread([this] {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0)
                return;
            const QByteArray block(1024 * 1024, 'b');
            qint64 written = 0;
            while (!m_stop) {
                if (::write(fd, block.constData(), size_t(block.size())) != block.size())
                    break;
                ::fdatasync(fd);
                written += block.size();
                ++m_syncs;
                if (written >= 256 * 1024 * 1024) { // stay within 256 MiB of disk
                    ::lseek(fd, 0, SEEK_SET);
                    written = 0;
                }
            }
            ::close(fd);
        });
    }
    ~BusyDisk()
    {
        m_stop = true;
        m_thread.join();
        ::unlink(m_path.c_str());
    }
    int syncs() const { return m_syncs; }

private:
    std::string m_path;
    std::atomic_bool m_stop = false;
    std::atomic_int m_syncs = 0;
    std::thread m_thread;
};

struct BusyRun
{
    double seconds = 0;
    qint64 longestStallMs = 0;
    int syncs = 0;
    bool complete = false;
};

// Three transfers at once into `folder`, each recorded by the store's writer, while the disk
// is kept busy.
BusyRun runThreeOnBusyDisk(const QUrl &url, const QString &folder)
{
    BusyRun run;
    QDir().mkpath(folder);
    BusyDisk disk(folder);
    DownloadEngine engine(QDir(folder).filePath(QStringLiteral("records.json")));
    DownloadLedger ledger(
        std::make_unique<DownloadDatabase>(QDir(folder).filePath(QStringLiteral("zentri_download.db"))), engine);
    QEventLoop loop;
    int ended = 0, complete = 0;
    QObject::connect(&engine, &DownloadEngine::statusChanged, &loop,
        [&](const QString &id, DownloadStatus status, const QString &message) {
            if (status != DownloadStatus::Complete && status != DownloadStatus::Failed)
                return;
            complete += status == DownloadStatus::Complete;
            if (status == DownloadStatus::Failed)
                std::fprintf(stderr, "engine: %s: %s\n", qPrintable(id), qPrintable(message));
            if (++ended == 3)
                loop.quit();
        });
    QElapsedTimer sinceBeat;
    QTimer heartbeat;
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, &loop,
        [&] { run.longestStallMs = std::max(run.longestStallMs, sinceBeat.restart()); });
    QElapsedTimer clock;
    clock.start();
    sinceBeat.start();
    heartbeat.start();
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("busy%1.mp4").arg(i);
        ledger.add(url.toString(), name);
        engine.enqueue({ name, url, folder, name });
    }
    loop.exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.syncs = disk.syncs();
    run.complete = complete == 3;
    return run;
}

double runCurl(const QUrl &url, const QString &target)
{
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), { "-s", "-f", "-o", target, url.toString() });
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mib = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;

    // A data folder of its own: the tests' media keep their small large file.
    SandboxProcess sandbox({ QStringLiteral("--large-download-mib"), QString::number(mib) },
        QDir::temp().filePath(QStringLiteral("zentri-bench-download")));
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", sandbox.errorOutput().constData());
        return 1;
    }
    const QUrl url(sandbox.service() + QStringLiteral("/media/large/Bench.mp4"));
    QTemporaryDir dir;
    const double idleRssMb = readMemory().rssMb;

    double engineSeconds = 0, curlSeconds = 0, peakRssMb = 0;
    qint64 longestStall = 0, size = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString folder = dir.filePath(QStringLiteral("engine%1").arg(round));
        const EngineRun run = runEngine(url, folder, dir.filePath(QStringLiteral("records%1.json").arg(round)));
        if (!run.complete)
            return 1;
        size = QFileInfo(folder + QStringLiteral("/bench.mp4")).size();
        QFile::remove(folder + QStringLiteral("/bench.mp4"));
        const double curl = runCurl(url, dir.filePath(QStringLiteral("curl.mp4")));
        if (curl < 0) {
            std::fprintf(stderr, "curl failed\n");
            return 1;
        }
        if (QFileInfo(dir.filePath(QStringLiteral("curl.mp4"))).size() != size) {
            std::fprintf(stderr, "the two files differ in size\n");
            return 1;
        }
        QFile::remove(dir.filePath(QStringLiteral("curl.mp4")));
        engineSeconds += run.seconds;
        curlSeconds += curl;
        peakRssMb = std::max(peakRssMb, run.peakRssMb);
        longestStall = std::max(longestStall, run.longestStallMs);
        std::printf("round %d: engine %.2f s, curl %.2f s\n", round + 1, run.seconds, curl);
    }
    const double mb = double(size) / (1024.0 * 1024.0) * rounds;
    const double engineRate = mb / engineSeconds;
    const double curlRate = mb / curlSeconds;
    std::printf("file: %.0f MiB, %d rounds\n", double(size) / (1024.0 * 1024.0), rounds);
    std::printf("engine throughput: %.1f MiB/s\n", engineRate);
    std::printf("curl throughput:   %.1f MiB/s\n", curlRate);
    std::printf("ratio engine/curl: %.3f\n", engineRate / curlRate);
    std::printf(
        "peak resident memory: %.1f MB (idle %.1f MB, +%.1f MB)\n", peakRssMb, idleRssMb, peakRssMb - idleRssMb);
    std::printf("longest event-loop stall while downloading: %lld ms\n", static_cast<long long>(longestStall));

    const BusyRun busy = runThreeOnBusyDisk(url, dir.filePath(QStringLiteral("busy")));
    if (!busy.complete)
        return 1;
    std::printf("three transfers on a busy disk: %.2f s, %.1f MiB/s together, %d fsyncs by the other writer\n",
        busy.seconds, 3 * double(size) / (1024.0 * 1024.0) / busy.seconds, busy.syncs);
    std::printf(
        "longest event-loop stall, three transfers, busy disk: %lld ms\n", static_cast<long long>(busy.longestStallMs));
    return 0;
}
