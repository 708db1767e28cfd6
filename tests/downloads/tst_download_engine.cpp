/*
 * Runs a download engine against a fixture HTTP server that can slow, cut, stall or alter its
 * answers, and compares what lands on disk with the bytes served. A typical test sets the server's
 * file and faults, builds an engine over a records file in a fresh temporary folder, attaches a
 * StatusLog, then enqueues or resumes a task and waits for its final status. The log has to be
 * attached before the task is enqueued, because it holds only what is reported after that. Resume
 * tests measure the partial file and check that size against the Range header the server received.
 * One test starts this same program again as a child process, which initTestCase turns into a
 * plain downloader.
 */
#include "downloads/DownloadEngine.h"
#include "support/DownloadFixtureServer.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/mount.h>

// The engine over real HTTP on loopback and real files: every way a transfer can go wrong
// must end with either the server's exact bytes under the final name or a failed status with
// the partial file kept, never a half file that reads as complete.
namespace {

// 3,145,728 + 123 = 3,145,851 bytes. Several tests lean on this size: it has to exceed twenty cuts
// of 100 KiB (2,048,000 bytes) and the 1 MiB disk, and take long enough at the throttled rates to
// be caught halfway.
constexpr qint64 fileSize = 3 * 1024 * 1024 + 123;

// A hex digest, so a failed comparison prints two short strings instead of megabytes of content.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A missing or unreadable file gives the same empty array as an empty one, so compare the result
// only with content that is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every status report of one engine, in order.
struct StatusLog
{
    // The engine is also the context object, so reports emitted in its own thread are appended
    // before the emitting call returns. That lets tests check the log right after pause() or
    // cancel(). The lambda holds a pointer to this log, so a copy of the log would receive
    // nothing.
    explicit StatusLog(DownloadEngine &engine)
    {
        QObject::connect(&engine, &DownloadEngine::statusChanged, &engine,
            [this](const QString &id, DownloadStatus status, const QString &message) {
                seen.append({ id, status, message });
            });
    }
    struct Entry
    {
        QString id;
        DownloadStatus status;
        QString message;
    };
    QList<Entry> seen;

    // Searches from the newest entry back, since one log holds the reports of several tasks.
    // Without any report for the id the result is nullopt, which equals no status, so a wait on it
    // simply goes on.
    std::optional<DownloadStatus> last(const QString &id) const
    {
        for (auto it = seen.crbegin(); it != seen.crend(); ++it) {
            if (it->id == id)
                return it->status;
        }
        return std::nullopt;
    }
    // Pairs with last(): both stop at the same newest entry, so the message belongs to the status
    // just waited for. An unknown id gives an empty string.
    QString lastMessage(const QString &id) const
    {
        for (auto it = seen.crbegin(); it != seen.crend(); ++it) {
            if (it->id == id)
                return it->message;
        }
        return {};
    }
};

// Where a task's partial file goes when its name there is free.
QString partPath(const DownloadTask &task)
{
    // For movie.mp4 this is <directory>/.incomplete/movie.mp4.part. If a file nobody claims
    // already has that name, the engine's partial file is elsewhere and this path still points at
    // the other file.
    return task.directory + "/.incomplete/" + task.fileName + ".part";
}

// The 5 second stall limit lies well under the 20 seconds of waitFor(), so a transfer that hangs
// can be reported as failed before the wait gives up. Tests about stalling or concurrency change
// their own copy.
DownloadEngine::Options quickOptions()
{
    DownloadEngine::Options options;
    options.progressInterval = std::chrono::milliseconds(50);
    options.transfer.stallTimeout = std::chrono::milliseconds(5000);
    return options;
}

} // namespace

// Tests share only m_content, which stays unchanged once made, and m_dir, which init() replaces.
// Each test owns its server and engine, so none depends on another having run first.
class TestDownloadEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Made once in initTestCase(), and used both as what the server sends and as what the finished
    // file is compared with.
    QByteArray m_content;

    // Not created here: the engine has to make it, and a test that puts a file there before any
    // engine runs must call mkpath() itself. The space in the name also takes every such path
    // through the engine.
    QString folder() const { return m_dir->filePath(QStringLiteral("Zentri Movies")); }
    // Kept outside folder(), so tests that list the download folder see downloads only. Two
    // engines built on this path one after the other share their tasks through it.
    QString recordsPath() const { return m_dir->filePath(QStringLiteral("records.json")); }
    // The name doubles as the task id, which is why tests pass "movie.mp4" to resume() and
    // record(). Calling this again with the same arguments gives an equal task, so tests rebuild
    // it whenever they need a path.
    DownloadTask task(const DownloadFixtureServer &server, const QString &name = QStringLiteral("movie.mp4")) const
    {
        return { name, server.url(), folder(), name };
    }
    // A record as an earlier version wrote it: no partial file name.
    void writeOlderRecord(const DownloadTask &task, qint64 size, const QString &etag) const
    {
        QFile records(recordsPath());
        QVERIFY(records.open(QIODevice::WriteOnly));
        // One array element per task. The size goes through double because JSON numbers in Qt are
        // doubles, which hold whole numbers exactly up to 2^53, far above the sizes used here.
        records.write(QJsonDocument(
            QJsonArray { QJsonObject {
                { "id", task.id },
                { "url", task.url.toString() },
                { "directory", task.directory },
                { "fileName", task.fileName },
                { "expectedSize", double(size) },
                { "etag", etag },
                { "lastModified", "" },
            } }).toJson());
    }
    // Runs the event loop while it polls, so transfers go on during the wait. It looks only at the
    // newest status, and a short-lived one could pass between two polls, so use it for statuses
    // that last, such as Complete or Failed.
    static void waitFor(const StatusLog &log, const QString &id, DownloadStatus status, int timeoutMs = 20000)
    {
        QTRY_VERIFY_WITH_TIMEOUT(log.last(id) == status, timeoutMs);
    }

private slots:
    // Qt Test calls this before any test function, whichever one is named on the command line. In
    // the child process it therefore takes over before the named test is reached.
    void initTestCase()
    {
        // Started again by killedMidTransferContinuesFromThePartialFile as the process to kill.
        if (qEnvironmentVariableIsSet("DOWNLOAD_CHILD_RECORDS")) {
            // Uses the parent's records file and folder, so whatever this process has written by
            // the time it dies is what the parent's engine finds.
            DownloadEngine engine(qEnvironmentVariable("DOWNLOAD_CHILD_RECORDS"));
            engine.enqueue({ "movie.mp4", QUrl(qEnvironmentVariable("DOWNLOAD_CHILD_URL")),
                qEnvironmentVariable("DOWNLOAD_CHILD_FOLDER"), "movie.mp4" });
            // Nothing quits this loop. The child downloads until the parent kills it and never
            // goes on to the setup below.
            QEventLoop().exec();
        }
        TestEnvironment::isolate();
        m_content = DownloadFixtureServer::sampleBytes(fileSize, 7);
    }
    void init()
    {
        // Runs before every test function and every data row. Replacing the pointer destroys the
        // previous QTemporaryDir, which deletes its folder, so no records or partial files carry
        // over.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void completeDownloadIsByteExact()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QSignalSpy progress(&engine, &DownloadEngine::progressChanged);

        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);

        // Exact bytes, no partial file left, and statuses in the order Enqueued, Running, then
        // Complete.
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(m_content));
        QVERIFY(!QFile::exists(partPath(task(server))));
        QCOMPARE(log.seen.first().status, DownloadStatus::Enqueued);
        QCOMPARE(log.seen.at(1).status, DownloadStatus::Running);
        // The last report before "complete" says everything arrived, with the size.
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(1).toDouble(), 1.0);
        QCOMPARE(progress.last().at(2).toLongLong(), fileSize);
        // With a known length a single request is enough: no second one to confirm the size, and
        // no Range header because there was nothing to continue.
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().first().range.isEmpty());
    }

    // Pause mid-transfer, end the engine, start a new one over the same records and partial
    // file: it continues where the file ends, asking for the rest only if the file is the same.
    void pauseAndResumeAcrossEngines()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        // At 2 MiB per second the whole file takes about 1.5 seconds and the 256 KiB waited for
        // below about 0.13, which leaves time to pause in the middle.
        server.setFaults({ .bytesPerSecond = 2 * 1024 * 1024 });
        qint64 kept = 0;
        {
            // The inner scope ends this engine before the second one opens the same records and
            // partial file.
            DownloadEngine engine(recordsPath(), quickOptions());
            StatusLog log(engine);
            QVERIFY(engine.enqueue(task(server)));
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partPath(task(server))).size() > 256 * 1024, 10000);
            engine.pause("movie.mp4");
            // Checked without running the event loop: pause() has to report before it returns. The
            // partial file must not grow after that either, since the size read next is compared
            // with the later Range header.
            QCOMPARE(log.last("movie.mp4"), DownloadStatus::Paused);
            kept = QFileInfo(partPath(task(server))).size();
            QVERIFY(kept > 0 && kept < fileSize);
            QVERIFY(!QFile::exists(task(server).filePath()));
        }
        server.setFaults({});

        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        // The size was learned by the first engine, so finding it here shows that it went through
        // the records file.
        QCOMPARE(engine.record("movie.mp4")->expectedSize, fileSize);
        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);

        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(m_content));
        // With 300,000 bytes kept the request reads "bytes=300000-", because offsets count from
        // zero and the first missing byte has the number of bytes kept. If-Range carries the ETag,
        // so the server answers 206 only while the file is unchanged.
        const auto second = server.requests().last();
        QCOMPARE(second.range, "bytes=" + QByteArray::number(kept) + '-');
        QCOMPARE(second.ifRange, QByteArray("\"v1\""));
        QCOMPARE(second.status, 206);
        QVERIFY(!engine.record("movie.mp4")); // a finished task leaves no record behind
    }

    // The process dies (kill -9) mid-transfer; a new one continues from the partial file.
    void killedMidTransferContinuesFromThePartialFile()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .bytesPerSecond = 1024 * 1024 });
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DOWNLOAD_CHILD_RECORDS", recordsPath());
        environment.insert("DOWNLOAD_CHILD_URL", server.url().toString());
        environment.insert("DOWNLOAD_CHILD_FOLDER", folder());
        child.setProcessEnvironment(environment);
        // Starts this same test program. The test named here is only a placeholder, since
        // initTestCase() sees the environment variables and never returns.
        child.start(QCoreApplication::applicationFilePath(), { "unknownTaskDoesNotResume" });
        QVERIFY(child.waitForStarted());
        // 512 KiB arrive after about half a second of the three the file needs at this rate, so
        // the kill lands mid-transfer.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partPath(task(server))).size() > 512 * 1024, 10000);
        // Unlike pause(), this gives the child no chance to flush or save anything: no destructor
        // runs. Resuming works only from what was already on disk, record included.
        child.kill();
        // The size may be read only once the child has ended, because until then the file can
        // still grow.
        QVERIFY(child.waitForFinished());
        const qint64 kept = QFileInfo(partPath(task(server))).size();
        QVERIFY(kept < fileSize);
        server.setFaults({});

        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        // No enqueue() comes first, so this succeeds only if the child had saved its record while
        // the transfer was still running.
        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(m_content));
        QCOMPARE(server.requests().last().range, "bytes=" + QByteArray::number(kept) + '-');
        QCOMPARE(server.requests().last().status, 206);
    }

    // A resume without a record is refused by the return value. This test is also the name handed
    // to the child process above, so renaming it means changing that argument too.
    void unknownTaskDoesNotResume()
    {
        DownloadEngine engine(recordsPath(), quickOptions());
        QVERIFY(!engine.resume("never-seen.mp4"));
    }

    // Twenty cuts, each followed by Resume: every request after the first continues the file,
    // no cut ever reads as complete, and the result is byte-exact. (Qt itself sends a request
    // again when a connection closes early; those repeats use up cuts too.)
    void manyDropsEachResumedEndByteExact()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        // Twenty cuts of 100 KiB deliver at most 2,048,000 of the 3,145,851 bytes, so the file
        // cannot be finished while cuts remain.
        server.setFaults({ .cutAfterBytes = 100 * 1024, .cutTimes = 20 });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        int drops = 0;
        qint64 kept = 0;
        for (;;) {
            const qsizetype before = log.seen.size();
            // Asks for at least two reports after the snapshot: with one entry in the log, it has
            // to reach three. Without that, the Failed of the previous cut could end the wait
            // before the resumed transfer has done anything.
            QTRY_VERIFY_WITH_TIMEOUT(log.seen.size() > before + 1
                    && (log.last("movie.mp4") == DownloadStatus::Failed
                        || log.last("movie.mp4") == DownloadStatus::Complete),
                20000);
            if (log.last("movie.mp4") == DownloadStatus::Complete)
                break;
            ++drops;
            QVERIFY2(!QFile::exists(task(server).filePath()), "a cut transfer must not read as complete");
            // The file has to grow with every cut. An equal size would mean that the new bytes
            // were thrown away, a smaller one that the transfer began again.
            const qint64 now = QFileInfo(partPath(task(server))).size();
            QVERIFY2(now > kept, "every cut keeps what arrived");
            kept = now;
            QVERIFY(engine.resume("movie.mp4"));
        }
        // Leaves room for one repeat by Qt per failure: 20 cuts / 2 = 10 failures seen here.
        QVERIFY2(drops >= 10, qPrintable(QString::number(drops)));
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(m_content));
        const auto requests = server.requests();
        // Each request continues from the partial file, or is Qt's repeat of the one before.
        for (qsizetype i = 1; i < requests.size(); ++i) {
            // A repeat has the same Range as the request before it. This also covers a repeat of
            // the very first request, where both ranges are empty.
            const bool repeat = requests.at(i).range == requests.at(i - 1).range;
            QVERIFY(repeat || (requests.at(i).range.startsWith("bytes=") && requests.at(i).status == 206));
        }
        QCOMPARE(requests.last().status, 206);
    }

    // A partial file, then the server no longer honours the range: the result is the server's
    // current file, never old bytes with new ones appended.
    void restartsFromZero_data()
    {
        QTest::addColumn<bool>("ignoreRange");
        QTest::addColumn<bool>("fileChanges");
        // In the first row the file stays the same but the range is refused; in the second the
        // range would be honoured, but the ETag sent in If-Range no longer matches.
        QTest::newRow("server ignores Range (200)") << true << false;
        QTest::newRow("file changed (If-Range answers 200)") << false << true;
    }
    void restartsFromZero()
    {
        QFETCH(bool, ignoreRange);
        QFETCH(bool, fileChanges);
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .cutAfterBytes = 512 * 1024, .cutTimes = 1 });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Failed);

        // The changed file is 1,000 bytes shorter, 3,144,851 in all, so the size recorded by the
        // first attempt has to give way to the new one.
        const QByteArray current = fileChanges ? DownloadFixtureServer::sampleBytes(fileSize - 1000, 99) : m_content;
        server.setFile(current, fileChanges ? "\"v2\"" : "\"v1\"");
        server.setFaults({ .ignoreRange = ignoreRange });
        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);

        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(current));
        // The last request carried a Range and was answered with 200, so the engine took the whole
        // file from that same answer, writing from the start instead of appending or asking again.
        QCOMPARE(server.requests().last().status, 200);
        QVERIFY(!server.requests().last().range.isEmpty());
    }

    // A 206 whose total no longer matches the recorded size is another file: start again.
    void partOfAnotherFileRestarts()
    {
        DownloadFixtureServer server;
        // The ETag stays "same" for both files, so If-Range matches and the server answers with a
        // part. Only the total gives the change away: 3,149,947 bytes against the recorded
        // 3,145,851.
        server.setFile(m_content, "\"same\"");
        server.setFaults({ .cutAfterBytes = 256 * 1024, .cutTimes = 1 });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Failed);

        const QByteArray longer = DownloadFixtureServer::sampleBytes(fileSize + 4096, 5);
        server.setFile(longer, "\"same\"");
        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(longer));
    }

    // The server goes silent for 10 seconds, the engine's limit is 400 ms and the wait below ends
    // after 8 seconds, so the failure has to come from the engine's own timer and not from the
    // server going on.
    void stallEndsAsFailedAndResumeFinishes()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .stallAfterBytes = 300 * 1024, .stallMs = 10000, .stallTimes = 1 });
        DownloadEngine::Options options = quickOptions();
        options.transfer.stallTimeout = std::chrono::milliseconds(400);
        DownloadEngine engine(recordsPath(), options);
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Failed, 8000);
        QVERIFY(log.lastMessage("movie.mp4").contains("stalled"));
        // Exactly the 307,200 bytes sent before the silence: everything received must be in the
        // file by the time the failure is reported.
        QCOMPARE(QFileInfo(partPath(task(server))).size(), 300 * 1024);

        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(m_content));
    }

    // A 404 gets a status of its own, while a 500 is an ordinary failure. In both cases the
    // message must contain the code, and the error answer must not end up under the final name.
    void serverAnswersAreReported_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("expected");
        QTest::newRow("404") << 404 << int(DownloadStatus::NotFound);
        QTest::newRow("500") << 500 << int(DownloadStatus::Failed);
    }
    void serverAnswersAreReported()
    {
        QFETCH(int, status);
        QFETCH(int, expected);
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .status = status });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus(expected));
        QVERIFY(log.lastMessage("movie.mp4").contains(QString::number(status)));
        QVERIFY(!QFile::exists(task(server).filePath()));
    }

    // The task itself is well formed, so enqueue() accepts it and the failure comes later as a
    // status. It must come before any request is sent.
    void unwritableFolderFailsWithMessage()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        // A folder that cannot exist: its parent is a plain file.
        QFile blocker(m_dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue({ "x.mp4", server.url(), m_dir->filePath("blocker/inside"), "x.mp4" }));
        waitFor(log, "x.mp4", DownloadStatus::Failed);
        QVERIFY(log.lastMessage("x.mp4").contains("folder"));
        QCOMPARE(server.requests().size(), 0);
    }

    // A full disk: a small tmpfs mounted for the test (needs root).
    void fullDiskFailsAndKeepsThePartialFile()
    {
        const QString mountPoint = m_dir->filePath("small");
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", qPrintable(mountPoint), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root)");
        // Declared before the server and the engine, so it runs after both are destroyed, when no
        // open partial file keeps the mount busy. It also runs when a failed check leaves the test
        // early.
        auto unmount = qScopeGuard([&] { ::umount(qPrintable(mountPoint)); });

        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        // The records file lies outside the small mount, so the engine can still write it when the
        // disk is full.
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        const DownloadTask full { "big.mp4", server.url(), mountPoint, "big.mp4" };
        QVERIFY(engine.enqueue(full));
        waitFor(log, "big.mp4", DownloadStatus::Failed);
        QCOMPARE(log.lastMessage("big.mp4"),
            QString("The disk is full: there is no room left in %1.").arg(QDir::toNativeSeparators(mountPoint)));
        QVERIFY(QFileInfo(partPath(full)).size() > 0);
        QVERIFY(!QFile::exists(full.filePath()));
        // Looks at the whole log, not just its end, so a Complete that is later corrected to
        // Failed counts as an error too.
        for (const auto &entry : log.seen)
            QVERIFY(entry.status != DownloadStatus::Complete);
    }

    void unsafeTasksAreRefused_data()
    {
        // An empty directory or url column stands for a usable value filled in by the test, so
        // each row has exactly one bad field. An empty fileName is passed on as it is and is
        // itself one of the cases.
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("url");
        QTest::newRow("parent reference") << ""
                                          << "../x.mp4"
                                          << "";
        QTest::newRow("separator") << ""
                                   << "a/b.mp4"
                                   << "";
        QTest::newRow("dot dot") << ""
                                 << ".."
                                 << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("control character") << ""
                                           << "a\nb.mp4"
                                           << "";
        QTest::newRow("relative folder") << "relative"
                                         << "x.mp4"
                                         << "";
        QTest::newRow("not http") << ""
                                  << "x.mp4"
                                  << "file:///etc/passwd";
    }
    void unsafeTasksAreRefused()
    {
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        QFETCH(QString, url);
        DownloadFixtureServer server;
        DownloadEngine engine(recordsPath(), quickOptions());
        const DownloadTask bad { "id", url.isEmpty() ? server.url() : QUrl(url),
            directory.isEmpty() ? folder() : directory, fileName };
        QVERIFY(!engine.enqueue(bad));
        // Gives the event loop time to send a request that a refused task might have queued, since
        // enqueue() returning false does not by itself show that nothing was started.
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 0);
    }

    // Enqueue and resume are idempotent while a task is under way, and at most the limit of
    // transfers run at once; the rest wait as enqueued.
    void oneTransferPerTaskAndALimitOnTransfers()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        // At 8 MiB per second the first file takes roughly 0.4 seconds, long enough to repeat
        // calls for it while it runs.
        server.setFaults({ .bytesPerSecond = 8 * 1024 * 1024 });
        DownloadEngine::Options options = quickOptions();
        options.maxConcurrent = 1;
        DownloadEngine engine(recordsPath(), options);
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server, "a.mp4")));
        QVERIFY(engine.enqueue(task(server, "b.mp4")));
        QTRY_COMPARE(log.last("a.mp4"), DownloadStatus::Running);
        // Both calls return true for a task already running, yet start nothing: the request count
        // at the end stays at two, one for each file.
        QVERIFY(engine.enqueue(task(server, "a.mp4")));
        QVERIFY(engine.resume("a.mp4"));
        QCOMPARE(log.last("b.mp4"), DownloadStatus::Enqueued);
        QCOMPARE(engine.runningCount(), 1);

        waitFor(log, "b.mp4", DownloadStatus::Complete);
        // With one slot, b.mp4 could start only after a.mp4 had ended, so no separate wait is
        // needed here.
        QCOMPARE(log.last("a.mp4"), DownloadStatus::Complete);
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(sha256(fileBytes(task(server, "a.mp4").filePath())), sha256(m_content));
        QCOMPARE(sha256(fileBytes(task(server, "b.mp4").filePath())), sha256(m_content));
    }

    // A download may be called like another one's partial file. Finished first or running at
    // the same time, each file ends with its own server's bytes.
    void partialFilesNeverTakeAFinishedName_data()
    {
        QTest::addColumn<bool>("together");
        QTest::newRow("X.part finished, then X") << false;
        QTest::newRow("X running, X.part added") << true;
    }
    void partialFilesNeverTakeAFinishedName()
    {
        QFETCH(bool, together);
        DownloadFixtureServer plain;
        DownloadFixtureServer dotted;
        // Half the size, 1,572,925 bytes, and different content from a second server, so a mix-up
        // in either direction changes a digest.
        const QByteArray other = DownloadFixtureServer::sampleBytes(fileSize / 2, 11);
        plain.setFile(m_content, "\"plain\"");
        dotted.setFile(other, "\"dotted\"");
        if (together)
            plain.setFaults({ .bytesPerSecond = 4 * 1024 * 1024 });
        // A partial file nobody claims keeps its bytes: its name is not taken again.
        const DownloadTask x = task(plain, "clash.mp4");
        // No engine has run yet, so the partial folder has to be made by hand for the stray file.
        QDir().mkpath(QFileInfo(partPath(x)).path());
        QFile stray(partPath(x));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("not yours");
        stray.close();

        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        const DownloadTask xPart = task(dotted, "clash.mp4.part");
        if (together) {
            QVERIFY(engine.enqueue(x));
            QTRY_COMPARE(log.last("clash.mp4"), DownloadStatus::Running);
            // At 4 MiB per second the first file needs about 0.75 seconds, so after this pause it
            // is still being written when the second task joins.
            QTest::qWait(200);
            QVERIFY(engine.enqueue(xPart));
        } else {
            QVERIFY(engine.enqueue(xPart));
            waitFor(log, "clash.mp4.part", DownloadStatus::Complete);
            QVERIFY(engine.enqueue(x));
        }
        waitFor(log, "clash.mp4", DownloadStatus::Complete);
        waitFor(log, "clash.mp4.part", DownloadStatus::Complete);

        QCOMPARE(sha256(fileBytes(x.filePath())), sha256(m_content));
        QCOMPARE(sha256(fileBytes(xPart.filePath())), sha256(other));
        // The stray file held the usual partial name, so clash.mp4 had to be downloaded under
        // another one without touching these bytes.
        QCOMPARE(fileBytes(partPath(x)), QByteArray("not yours"));
        // QDir::Files leaves out folders, so .incomplete does not show up. Exactly the two
        // finished files may remain.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList({ "clash.mp4", "clash.mp4.part" }));
    }

    // One task per file: a second task for a file another task holds is refused, and a task
    // whose file appeared while it waited fails when it would start, leaving that file alone.
    void oneTaskPerFile()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .bytesPerSecond = 4 * 1024 * 1024 });
        DownloadEngine::Options options = quickOptions();
        options.maxConcurrent = 1;
        DownloadEngine engine(recordsPath(), options);
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server, "a.mp4")));
        // Same folder and file name under a new id: the conflict is found by path, not by id.
        DownloadTask twin = task(server, "a.mp4");
        twin.id = "another id";
        QVERIFY(!engine.enqueue(twin));

        QVERIFY(engine.enqueue(task(server, "b.mp4")));
        QTRY_COMPARE(log.last("a.mp4"), DownloadStatus::Running);
        // Appears while b.mp4 waits for the only slot, so a check made at enqueue time could not
        // have seen it. The engine has to look again when the task starts.
        QFile hand(task(server, "b.mp4").filePath());
        QVERIFY(hand.open(QIODevice::WriteOnly));
        hand.write("put here by hand");
        hand.close();
        waitFor(log, "a.mp4", DownloadStatus::Complete);
        waitFor(log, "b.mp4", DownloadStatus::Failed);
        QVERIFY2(log.lastMessage("b.mp4").contains("already in the folder"), qPrintable(log.lastMessage("b.mp4")));
        QCOMPARE(fileBytes(task(server, "b.mp4").filePath()), QByteArray("put here by hand"));
        QCOMPARE(sha256(fileBytes(task(server, "a.mp4").filePath())), sha256(m_content));
        // Only a.mp4 reached the server: b.mp4 failed before sending a request.
        QCOMPARE(server.requests().size(), 1);
    }

    // An answer without a length is complete only once the server confirms the size. Cut
    // where Qt 6.4 most often reports a cut chunked answer as a success, it must fail every
    // time, keep what arrived and finish byte-exact once the cuts stop.
    void cutChunkedAnswerIsNeverComplete()
    {
        DownloadFixtureServer server;
        const QByteArray content = DownloadFixtureServer::sampleBytes(200000, 21);
        server.setFile(content, "\"v1\"");
        // Thirty cuts of 4,000 bytes give at most 120,000 of the 200,000 bytes, so no answer can
        // reach the end of the file until the cuts are used up.
        server.setFaults({ .cutAfterBytes = 4000, .cutTimes = 30, .chunked = true });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        int failures = 0;
        for (;;) {
            const qsizetype before = log.seen.size();
            // As in the test with twenty cuts, two new reports are needed so that the previous
            // failure is not taken for the new one.
            QTRY_VERIFY_WITH_TIMEOUT(log.seen.size() > before + 1
                    && (log.last("movie.mp4") == DownloadStatus::Failed
                        || log.last("movie.mp4") == DownloadStatus::Complete),
                20000);
            if (log.last("movie.mp4") == DownloadStatus::Complete)
                break;
            ++failures;
            QVERIFY2(!QFile::exists(task(server).filePath()), "a cut answer must not read as complete");
            QVERIFY(engine.resume("movie.mp4"));
        }
        // Thirty cuts, with room for one repeat by Qt per failure: 30 / 2 = 15.
        QVERIFY2(failures >= 15, qPrintable(QString::number(failures)));
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(content));
    }

    // Without a length and without ranges nothing can confirm the end: failed, bytes kept.
    void unconfirmableEndFails()
    {
        DownloadFixtureServer server;
        const QByteArray content = DownloadFixtureServer::sampleBytes(40000, 22);
        server.setFile(content, "\"v1\"");
        server.setFaults({ .ignoreRange = true, .chunked = true });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Failed);
        QVERIFY2(
            log.lastMessage("movie.mp4").contains("cannot be confirmed"), qPrintable(log.lastMessage("movie.mp4")));
        // All 40,000 bytes did arrive, and the partial file holds every one. The task still fails,
        // because the engine cannot tell this end from a cut.
        QCOMPARE(fileBytes(partPath(task(server))), content);
        QVERIFY(!QFile::exists(task(server).filePath()));
    }

    // A server that ignores If-Range sends a part of whatever file it has now: the part is
    // taken only when it carries the validator the request sent.
    void changedFileIsNotSpliced_data()
    {
        QTest::addColumn<QByteArray>("firstEtag");
        QTest::addColumn<QByteArray>("laterEtag");
        QTest::addColumn<QByteArray>("laterDate");
        // In this row the only validator is the date, and it differs on the later answer. In the
        // next one the request sends an ETag but the part comes back without any, which must count
        // as no match.
        QTest::newRow("no ETag, Last-Modified changed")
            << QByteArray() << QByteArray() << QByteArray("Tue, 08 Dec 2026 10:00:00 GMT");
        QTest::newRow("the part carries no ETag")
            << QByteArray("\"v1\"") << QByteArray() << QByteArray("Mon, 07 Dec 2026 10:00:00 GMT");
    }
    void changedFileIsNotSpliced()
    {
        QFETCH(QByteArray, firstEtag);
        QFETCH(QByteArray, laterEtag);
        QFETCH(QByteArray, laterDate);
        DownloadFixtureServer server;
        server.setFile(m_content, firstEtag);
        server.setFaults({ .cutAfterBytes = 1024 * 1024, .cutTimes = 1 });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        waitFor(log, "movie.mp4", DownloadStatus::Failed);

        // With an equal size the total in the 206 still fits the record, so only the validator can
        // reveal the change.
        const QByteArray changed = DownloadFixtureServer::sampleBytes(fileSize, 77); // same size
        server.setFile(changed, laterEtag);
        server.setLastModified(laterDate);
        server.setFaults({ .ignoreIfRange = true });
        QVERIFY(engine.resume("movie.mp4"));
        waitFor(log, "movie.mp4", DownloadStatus::Complete);
        QCOMPARE(sha256(fileBytes(task(server).filePath())), sha256(changed));
        const auto requests = server.requests();
        // Makes sure that the server really did offer a part of the new file. Otherwise the test
        // could pass without the engine ever having to reject one.
        QVERIFY(std::any_of(requests.cbegin(), requests.cend(), [](const auto &r) { return r.status == 206; }));
        // After rejecting the part, the engine asks again without a Range and takes the file from
        // its first byte.
        QVERIFY(server.requests().last().range.isEmpty());
    }

    // Records of an earlier version kept "<name>.part" beside the finished files: such a
    // partial file moves into the partial folder and is continued from where it ends.
    void olderRecordsStillResume()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        const DownloadTask old = task(server);
        QDir().mkpath(folder());
        const qint64 kept = 1024 * 1024;
        QFile legacy(old.filePath() + ".part");
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        // The first 1,048,576 bytes of the real content, so appending the rest gives an exact file
        // and the expected request is "bytes=1048576-".
        legacy.write(m_content.left(kept));
        legacy.close();
        // Has to be on disk before the engine is built, since a new engine knows its tasks from
        // this file.
        writeOlderRecord(old, fileSize, "\"v1\"");

        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.resume(old.id));
        waitFor(log, old.id, DownloadStatus::Complete);
        QCOMPARE(sha256(fileBytes(old.filePath())), sha256(m_content));
        QVERIFY(!QFile::exists(legacy.fileName()));
        // Even the first request continues the file, so the old partial file was found and moved
        // before anything was asked of the server.
        QCOMPARE(server.requests().first().range, "bytes=" + QByteArray::number(kept) + '-');
        QCOMPARE(server.requests().first().status, 206);
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList { "movie.mp4" });
    }

    void cancelRemovesThePartialFile()
    {
        DownloadFixtureServer server;
        server.setFile(m_content, "\"v1\"");
        server.setFaults({ .bytesPerSecond = 1024 * 1024 });
        DownloadEngine engine(recordsPath(), quickOptions());
        StatusLog log(engine);
        QVERIFY(engine.enqueue(task(server)));
        // Cancels only once bytes are on disk, so there is a partial file to remove. At 1 MiB per
        // second the transfer still has most of its three seconds to go.
        QTRY_VERIFY(QFileInfo(partPath(task(server))).size() > 0);
        engine.cancel({ "movie.mp4" });
        // Status, file and record are all checked without running the event loop, so cancel() has
        // to finish its cleanup before it returns. Pausing, by contrast, keeps both the partial
        // file and the record.
        QCOMPARE(log.last("movie.mp4"), DownloadStatus::Canceled);
        QVERIFY(!QFile::exists(partPath(task(server))));
        QVERIFY(!engine.record("movie.mp4"));
    }
};

// The generated main() takes test function names as arguments, which the child process relies on.
// The .moc include has to follow the class, because Q_OBJECT is used in a source file and not in a
// header.
QTEST_MAIN(TestDownloadEngine)
#include "tst_download_engine.moc"
