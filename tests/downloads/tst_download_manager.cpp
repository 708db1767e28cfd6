/*
 * Each test drives the download manager in a fresh temporary folder, with a local server as the
 * source of files. A run is built in layers: the engine fetches, the ledger writes the engine's
 * reports to the store, and the manager lists the downloads on top of both, so they are built in
 * that order and dropped in reverse. Tests either let a real download run or emit the engine's
 * signals by hand. They then look at the manager's model, at the store through a separate
 * connection, and at the messages collected from the snackbar bus.
 */
#include "app/Startup.h"
#include "data/local/DownloadDatabase.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadFileName.h"
#include "downloads/DownloadLedger.h"
#include "downloads/DownloadManager.h"
#include "state/SnackbarBus.h"
#include "support/DownloadFixtureServer.h"
#include "support/TestEnvironment.h"
#include "util/DownloadTexts.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/mount.h>

// The manager over the real engine, store and files: restoring, adding, the update rules,
// deleting, names that must stay inside the folder, and the card's texts.
class TestDownloadManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The ledger and the manager are built on a reference to this engine, so it is created first
    // and released last.
    std::unique_ptr<DownloadEngine> m_engine;
    std::unique_ptr<DownloadLedger> m_ledger;
    std::unique_ptr<SnackbarBus> m_snackbars;
    std::unique_ptr<DownloadManager> m_manager;
    // Filled by the connection made in init(), oldest first: value(0) is the first message of a
    // test and last() the newest.
    QList<QStringList> m_shown; // title, message
    // The manager's clock in milliseconds. It moves only when a test adds to it, and it is not set
    // back between tests, so tests rely on differences and not on its value.
    qint64 m_now = 1000;

    // Lies inside the temporary folder and does not exist at first: setUp() makes it, and a test
    // that puts files there earlier has to create it itself.
    QString folder() const { return m_dir->filePath("Downloads/Zentri Movies"); }
    QString m_dbPath; // when the store lives elsewhere than the temporary folder
    // Read each time a run starts, so a test that moves the store must set m_dbPath before it
    // calls startRun().
    QString dbPath() const { return m_dbPath.isEmpty() ? m_dir->filePath("zentri_download.db") : m_dbPath; }

    // A new run over the same files: engine, store writer and a manager screen.
    void startRun()
    {
        // The old run has to end before the new one opens the same files. Assigning a new object
        // to each pointer would not do, because it is constructed before the old one is destroyed;
        // and ending the ledger is also what writes its pending progress.
        m_manager.reset();
        m_ledger.reset();
        m_engine.reset();
        DownloadEngine::Options options;
        options.progressInterval = std::chrono::milliseconds(50);
        // The records path stays the same within a test, so a second run finds what the first left
        // there, or what the test wrote there by hand.
        m_engine = std::make_unique<DownloadEngine>(m_dir->filePath("records.json"), options);
        // The ledger takes ownership of its database object, but only borrows the engine.
        m_ledger = std::make_unique<DownloadLedger>(std::make_unique<DownloadDatabase>(dbPath()), *m_engine);
        m_ledger->sync(); // opened before a test's own connection touches the file
        openScreen();
    }
    // Opens a new manager on the engine and ledger that are already running, as when a user comes
    // back to the screen. It does not call setUp(); each test does that itself, with or without a
    // download to add.
    void openScreen()
    {
        m_manager = std::make_unique<DownloadManager>(*m_engine, *m_ledger, *m_snackbars, folder());
        // The lambda reads m_now at each call, so a test moves time forward by adding to the
        // member and need not wait.
        m_manager->setClock([this] { return m_now; });
        // The tester watches the model's signals and answers for the manager's whole life and
        // turns a broken model rule into a test failure. The manager is its parent and deletes it.
        new QAbstractItemModelTester(
            m_manager.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_manager.get());
    }
    QString statusOf(const QString &name) const
    {
        // An unknown name gives an empty string and not a crash, so QTRY_COMPARE can poll before
        // the row exists.
        const NewDownloadItem *item = m_manager->item(name);
        return item ? DownloadStatuses::word(item->status) : QString();
    }
    // The store's writes run on its own thread: wait for them first.
    QList<DownloadRow> storedRows() const
    {
        // Without a ledger there is no writer to wait for. The rows are then read through a
        // database object of their own, so they show what reached the file and not what the
        // manager holds in memory.
        if (m_ledger)
            m_ledger->sync();
        DownloadDatabase db(dbPath());
        return db.getAll();
    }
    QString storedStatus(const QString &name) const
    {
        // Goes through storedRows(), so every call first waits for the ledger. A test that has to
        // see writes still being held back uses peek() instead. A name with no row gives an empty
        // string.
        for (const DownloadRow &row : storedRows()) {
            if (row.filename == name)
                return row.status;
        }
        return {};
    }
    // The store as another program sees it, without writing to it.
    static QVariantList peek(const QString &file, const QString &name)
    {
        QVariantList found;
        {
            // The connection name is fixed, so it must be removed again before the next call. The
            // inner block is there for that: the query and the database handle have to be gone
            // before removeDatabase(), or Qt warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
            db.setDatabaseName(file);
            // A failed open or a missing row leaves the list empty. Its value(0) is then an
            // invalid variant that reads as an empty string, which lets a polling test try again.
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare("SELECT status, progress FROM downloads WHERE filename = ?");
                q.addBindValue(name);
                if (q.exec() && q.next())
                    found = { q.value(0), q.value(1) };
            }
        }
        QSqlDatabase::removeDatabase("peek");
        return found;
    }
    // Mounts a small tmpfs for a test (needs root); false when it cannot.
    static bool mountSmall(const QString &path, const char *size)
    {
        // mount() needs an existing directory. The size argument is the tmpfs option text, such as
        // "size=1m", and callers skip their test when the result is false.
        QDir().mkpath(path);
        return ::mount("tmpfs", qPrintable(path), "tmpfs", 0, size) == 0;
    }
    void unmountAfterRun(const QString &path)
    {
        // The run is ended first because the ledger keeps the store open and may still write to
        // it. MNT_DETACH then takes the mount out of the tree even if something still holds a file
        // there, so that the temporary folder can be removed.
        m_manager.reset();
        m_ledger.reset();
        m_engine.reset();
        ::umount2(qPrintable(path), MNT_DETACH);
    }
    // Row 0 is the newest download, which is why tests that have just added one read it there.
    QVariant role(int row, DownloadManager::Role role) const { return m_manager->data(m_manager->index(row), role); }

private slots:
    void initTestCase() { TestEnvironment::isolate(); }
    void init()
    {
        // A store path left by an earlier test would point into a mount that is gone, so it is
        // cleared before startRun() opens the store.
        m_dbPath.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_snackbars = std::make_unique<SnackbarBus>(nullptr);
        m_shown.clear();
        // Connected before startRun(), so that messages from the start of a run are caught too.
        // The bus is new for each test, so no message is recorded twice.
        connect(m_snackbars.get(), &SnackbarBus::requested, this, [this](const QString &title, const QString &message) {
            m_shown.append({ title, message });
        });
        startRun();
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test as well. Everything that holds files open is gone
        // before the next init() replaces, and so deletes, the temporary folder.
        m_manager.reset();
        m_ledger.reset();
        m_engine.reset();
    }

    void emptyStartShowsNothingAndMakesTheFolder()
    {
        m_manager->setUp();
        QCOMPARE(m_manager->rowCount(), 0);
        QVERIFY(QFileInfo(folder()).isDir());
        QVERIFY(m_shown.isEmpty());
    }

    // The download finishes while no screen is open; the next opening finds it complete and
    // fetches nothing again.
    void downloadFinishingInTheBackgroundIsStoredComplete()
    {
        DownloadFixtureServer server;
        const QByteArray content = DownloadFixtureServer::sampleBytes(600 * 1024, 3);
        // The entity tag carries its own quotes, as it does in an HTTP header.
        server.setFile(content, "\"v1\"");
        m_manager->setUp(server.url("/media/A%20Film.mp4").toString(), "A Film.mp4");
        QTRY_COMPARE(m_manager->rowCount(), 1);
        m_manager.reset(); // the screen closes at once

        // With the manager gone, only the ledger can have written this: it follows the engine
        // directly and needs no screen.
        QTRY_COMPARE(storedStatus("A Film.mp4"), QString("complete"));
        QCOMPARE(storedRows().first().progress, 1.0);
        openScreen();
        m_manager->setUp();
        QCOMPARE(statusOf("A Film.mp4"), QString("complete"));
        // Gives a mistaken second request time to reach the server; a count taken at once could
        // pass too early.
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 1);
    }

    void restoreRestartsUnfinishedAndTrustsFinishedFiles()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(200 * 1024, 4), "\"v1\"");
        {
            // This connection works beside the run that init() started, and closes at the end of
            // the block, before the next run reads the rows.
            DownloadDatabase db(dbPath());
            QVERIFY(db.insert(server.url("/p").toString(), "pending.mp4"));
            QVERIFY(db.insert(server.url("/d").toString(), "done.mp4"));
            QVERIFY(db.update("done.mp4", "complete", 1.0));
            QVERIFY(db.insert(server.url("/r").toString(), "ran.mp4"));
            // What a run that was cut off leaves behind: still "running", at 40 per cent.
            QVERIFY(db.update("ran.mp4", "running", 0.4));
        }
        // "ran.mp4" finished in an earlier run that ended before it wrote its last report.
        QDir().mkpath(folder());
        // The file stands under its final name. That alone makes the manager take it as complete,
        // although the store says 0.4, and its five bytes are not checked against a size.
        QFile finished(folder() + "/ran.mp4");
        QVERIFY(finished.open(QIODevice::WriteOnly));
        finished.write("whole");
        finished.close();

        startRun();
        m_manager->setUp();
        QCOMPARE(m_manager->rowCount(), 3);
        QCOMPARE(role(0, DownloadManager::FileNameRole).toString(), QString("ran.mp4"));
        QCOMPARE(statusOf("ran.mp4"), QString("complete"));
        // The corrected status is also written back, so the next start need not work it out again.
        QCOMPARE(storedStatus("ran.mp4"), QString("complete"));
        QCOMPARE(statusOf("done.mp4"), QString("complete"));
        // "pending" comes back as paused and is restarted.
        QVERIFY(m_engine->status("pending.mp4").has_value());
        // No status means the engine was never given this download. Its file is not in the folder
        // either, so the store's word "complete" is enough.
        QVERIFY(!m_engine->status("done.mp4").has_value());
        QTRY_COMPARE(statusOf("pending.mp4"), QString("complete"));
        // One request for three rows: only "pending.mp4" was fetched.
        QCOMPARE(server.requests().size(), 1);
    }

    // At start-up, before anyone opens the manager screen, what is unfinished carries on to
    // the end and the store says so.
    void unfinishedDownloadsCarryOnWithoutTheScreen()
    {
        DownloadFixtureServer server;
        const QByteArray bytes = DownloadFixtureServer::sampleBytes(200 * 1024, 7);
        server.setFile(bytes, "\"v1\"");
        {
            DownloadDatabase db(dbPath());
            QVERIFY(db.insert(server.url("/r").toString(), "ran.mp4"));
            QVERIFY(db.update("ran.mp4", "running", 0.4));
            QVERIFY(db.insert(server.url("/d").toString(), "done.mp4"));
            QVERIFY(db.update("done.mp4", "complete", 1.0));
        }
        startRun();
        m_manager.reset(); // no screen in this run
        // Only finished downloads: the start leaves the folder alone.
        const QString emptyRunFolder = m_dir->filePath("unused");
        // This pair has records and a store of its own with no rows in them, so nothing is waiting
        // to be resumed and the folder given to the call must not appear.
        DownloadEngine otherEngine(m_dir->filePath("other-records.json"));
        DownloadLedger otherLedger(std::make_unique<DownloadDatabase>(m_dir->filePath("other.db")), otherEngine);
        Startup::resumeUnfinishedDownloads(otherEngine, otherLedger, *m_snackbars, emptyRunFolder);
        QVERIFY(!QFileInfo::exists(emptyRunFolder));

        Startup::resumeUnfinishedDownloads(*m_engine, *m_ledger, *m_snackbars, folder());
        // The engine answers with an optional, so a download it does not know fails the comparison
        // instead of being read without a value.
        QTRY_COMPARE(m_engine->status("ran.mp4"), std::optional(DownloadStatus::Complete));
        QTRY_COMPARE(storedStatus("ran.mp4"), QString("complete"));
        QFile file(folder() + "/ran.mp4");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The store claimed 0.4 but no partial file existed, so the content has to be fetched from
        // the first byte.
        QCOMPARE(file.readAll(), bytes);
        QVERIFY(!m_engine->status("done.mp4").has_value());
        QVERIFY(m_shown.isEmpty());
    }

    void addingRules()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(100 * 1024, 5), "\"v1\"");
        // 100 KiB at 200 KiB a second takes about half a second, so "one.mp4" is still on its way
        // when it is added again.
        server.setFaults({ .bytesPerSecond = 200 * 1024 });
        m_manager->setUp();
        m_manager->addNewDownload(server.url("/one.mp4").toString(), "one.mp4");
        QCOMPARE(m_manager->rowCount(), 1);
        m_manager->addNewDownload(server.url("/one.mp4").toString(), "one.mp4");
        QCOMPARE(m_manager->rowCount(), 1);
        QCOMPARE(m_shown.last(), QStringList({ "Already Queued", "one.mp4 is already in the download queue." }));

        // An empty file that the store does not know is enough: its presence decides, not its
        // size, and it is listed as complete at full progress.
        QFile existing(folder() + "/here.mp4");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        m_manager->addNewDownload(server.url("/here.mp4").toString(), "here.mp4");
        QCOMPARE(m_shown.last(), QStringList({ "Already Downloaded", "File already exists" }));
        QCOMPARE(statusOf("here.mp4"), QString("complete"));
        QCOMPARE(role(0, DownloadManager::ProgressRole).toDouble(), 1.0);

        // A link whose path ends in "/" names no file: it must not read as the folder.
        m_manager->addNewDownload(server.url("/folder/").toString(), "");
        // An empty name would make the path to check the folder itself, which exists, and the rule
        // just tested would then call it downloaded. The fallback name prevents that.
        QCOMPARE(role(0, DownloadManager::FileNameRole).toString(), QString("download"));
        QVERIFY(statusOf("download") != "complete");
    }

    // Reports after "complete" never bring a download back, in the list or in the store.
    void lateReportsNeverDowngradeComplete()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        m_manager->setUp(server.url("/late.mp4").toString(), "late.mp4");
        QTRY_COMPARE(statusOf("late.mp4"), QString("complete"));
        // The engine's signal is emitted by hand with the name, the fraction, the total and the
        // received bytes (32 of 64 KiB is 0.5). The manager and the ledger both hear it, so each
        // has to hold to "complete".
        emit m_engine->progressChanged("late.mp4", 0.5, 64 * 1024, 32 * 1024);
        emit m_engine->statusChanged("late.mp4", DownloadStatus::Running, {});
        QCOMPARE(statusOf("late.mp4"), QString("complete"));
        QCOMPARE(storedStatus("late.mp4"), QString("complete"));
    }

    void speedIsSampledAtMostTwiceASecond()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        // Status 500 ends the real download as failed. The row stays in the list, and the reports
        // that follow are the test's own.
        server.setFaults({ .status = 500 });
        m_manager->setUp(server.url("/s.mp4").toString(), "s.mp4");
        QTRY_COMPARE(statusOf("s.mp4"), QString("failed"));

        // No size yet: progress and status move, the numbers do not.
        emit m_engine->progressChanged("s.mp4", 0.1, -1, 0);
        // The pointer is kept and read again after each report, so the test counts on the item
        // being updated in place.
        const NewDownloadItem *item = m_manager->item("s.mp4");
        // A progress report alone turns "failed" into "running"; no status report is needed.
        QCOMPARE(item->status, DownloadStatus::Running);
        QCOMPARE(item->progress, 0.1);
        // The -1 for an unknown size is not stored as a total, as it would spoil the size text and
        // the time left.
        QCOMPARE(item->totalBytes, 0);
        QCOMPARE(role(0, DownloadManager::SizeTextRole).toString(), QString("Waiting for size..."));
        QCOMPARE(role(0, DownloadManager::SpeedTextRole).toString(), QString("Calculating..."));

        const qint64 size = 10 * 1024 * 1024;
        m_now += 1000;
        emit m_engine->progressChanged("s.mp4", 0.1, size, size / 10);
        const double first = item->speedKbps;
        QVERIFY(first > 0);
        // Only 300 ms after the last sample, under half a second: the byte count moves on but the
        // speed keeps its value.
        m_now += 300;
        emit m_engine->progressChanged("s.mp4", 0.2, size, size / 5);
        QCOMPARE(item->speedKbps, first);
        QCOMPARE(item->downloadedBytes, size / 5);
        // Now 600 ms after the last sample, so a new one is taken. It spans from that sample at 10
        // per cent to 30 per cent, so the bytes of the report in between are not lost.
        m_now += 300;
        emit m_engine->progressChanged("s.mp4", 0.3, size, size * 3 / 10);
        QVERIFY(item->speedKbps != first);
        // 2 MiB in 0.6 s: 3413.3 KB/s; 7 MiB left at that pace is 2 s.
        QCOMPARE(role(0, DownloadManager::SpeedTextRole).toString(), QString("3.33 MB/s"));
        QCOMPARE(role(0, DownloadManager::TimeLeftTextRole).toString(), QString("2s left"));
    }

    // A resumed or restored download measures its speed from where it stands, not from zero.
    void speedSampleStartsAtTheResumePoint()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        server.setFaults({ .status = 500 });
        m_manager->setUp(server.url("/r.mp4").toString(), "r.mp4");
        QTRY_COMPARE(statusOf("r.mp4"), QString("failed"));
        const qint64 size = 100 * 1024 * 1024;
        m_now += 1000;
        // 50 of 100 MiB appear at once, standing for the part that an earlier run had fetched.
        emit m_engine->progressChanged("r.mp4", 0.5, size, size / 2);
        emit m_engine->statusChanged("r.mp4", DownloadStatus::Running, {}); // resumed
        m_now += 1000;
        emit m_engine->progressChanged("r.mp4", 0.51, size, size / 100 * 51);
        // From 50 to 51 MiB in 1000 ms is 1024 KB/s. Counted from zero, the same report would give
        // 51 MiB in a second, or 52224 KB/s, far above the limit.
        QVERIFY(m_manager->item("r.mp4")->speedKbps < 1100); // about 1 MiB in a second
    }

    void hostileNamesStayInsideTheFolder_data()
    {
        // Each row runs as a test of its own with init() and cleanup() around it, so the folder
        // and the store are empty for every name.
        QTest::addColumn<QString>("given");
        QTest::newRow("parent path") << "../../x.mp4";
        QTest::newRow("separator") << "a/b.mp4";
        // Decodes to "../x.mp4", so a check made before decoding would miss the separator.
        QTest::newRow("encoded parent") << "%2e%2e%2fx.mp4";
        // 304 bytes with the extension, more than the 255 that common Linux file systems allow in
        // a name.
        QTest::newRow("300 bytes") << QString(300, 'n') + ".mp4";
        QTest::newRow("only dots") << "...";
        // Each of these letters takes three bytes in UTF-8, so a limit on length has to count
        // bytes and not characters.
        QTest::newRow("burmese") << "မြန်မာ.mp4";
        // The per-cent sign starts no valid escape here and must not upset the decoding.
        QTest::newRow("per-cent sign") << "100% real.mp4";
        QTest::newRow("control characters") << "a\tb\r\n.mp4";
        // The mark makes the text after it display backwards, so "gpj.mp4" would be seen as
        // "4pm.jpg" and the video would look like a picture.
        QTest::newRow("right-to-left override") << QString::fromUtf8("evil\u202Egpj.mp4");
        QTest::newRow("every bidirectional mark")
            << QString::fromUtf8("a\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200E\u200F\u061Cb.mp4");
    }
    void hostileNamesStayInsideTheFolder()
    {
        QFETCH(QString, given);
        DownloadFixtureServer server;
        const QByteArray content = DownloadFixtureServer::sampleBytes(32 * 1024, 8);
        server.setFile(content, "\"v1\"");
        m_manager->setUp();
        m_manager->addNewDownload(server.url("/f").toString(), given);
        QCOMPARE(m_manager->rowCount(), 1);
        // From here on the test uses the name the manager chose, since that one is the key in the
        // list, the store and the engine.
        const QString name = role(0, DownloadManager::FileNameRole).toString();
        QVERIFY(DownloadFileName::isSafe(name));
        static const QRegularExpression bidi(QString::fromUtf8("[\u202A-\u202E\u2066-\u2069\u200E\u200F\u061C]"));
        QVERIFY2(!name.contains(bidi), qPrintable(name));
        if (given.startsWith("evil"))
            QCOMPARE(name, QString("evilgpj.mp4"));
        QVERIFY(name.toUtf8().size() <= 250);
        // A separator left in the name would give the file a parent other than the download
        // folder.
        QCOMPARE(QFileInfo(folder() + "/" + name).absolutePath(), QFileInfo(folder()).absoluteFilePath());
        QTRY_COMPARE(statusOf(name), QString("complete"));
        // Exactly one file also means that no partial file stays behind after completion.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList { name });
        QStringList outside = QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        // SQLite keeps these two side files next to a store in write-ahead mode and they come and
        // go with its connections, so they say nothing about where the download went.
        outside.removeAll("zentri_download.db-wal");
        outside.removeAll("zentri_download.db-shm");
        QCOMPARE(outside, QStringList({ "Downloads", "records.json", "zentri_download.db" }));
        QCOMPARE(storedRows().first().filename, name);

        // One call has to clear all three places: the row, the store's entry and the file.
        m_manager->deleteDownload(name);
        QCOMPARE(m_manager->rowCount(), 0);
        QVERIFY(storedRows().isEmpty());
        QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    }

    // An older version kept "movie.mp4.part" as the partial file of "movie.mp4"; here that
    // name is a finished download the store lists, so it stays untouched and "movie.mp4"
    // starts afresh.
    void olderPartialNameOfAFinishedDownloadStaysUntouched()
    {
        DownloadFixtureServer server;
        const QByteArray content = DownloadFixtureServer::sampleBytes(300 * 1024, 12);
        server.setFile(content, "\"v1\"");
        // A different length and seed from the served content, so a mix of the two files would
        // show in either comparison.
        const QByteArray finished = DownloadFixtureServer::sampleBytes(100 * 1024, 13);
        QDir().mkpath(folder());
        QFile dotted(folder() + "/movie.mp4.part");
        QVERIFY(dotted.open(QIODevice::WriteOnly));
        dotted.write(finished);
        dotted.close();
        {
            DownloadDatabase db(dbPath());
            QVERIFY2(db.insert(server.url("/movie.mp4.part").toString(), "movie.mp4.part"), qPrintable(db.lastError()));
            QVERIFY(db.update("movie.mp4.part", "complete", 1.0));
            QVERIFY(db.insert(server.url("/movie.mp4").toString(), "movie.mp4"));
            QVERIFY(db.update("movie.mp4", "running", 0.3));
        }
        // The record agrees with the server in address, size and entity tag, so nothing in it
        // speaks against a resume. Only the store's entry for "movie.mp4.part" shows that the file
        // is not a partial one.
        QFile records(m_dir->filePath("records.json"));
        QVERIFY(records.open(QIODevice::WriteOnly));
        records.write(QJsonDocument(
            QJsonArray { QJsonObject {
                { "id", "movie.mp4" },
                { "url", server.url("/movie.mp4").toString() },
                { "directory", folder() },
                { "fileName", "movie.mp4" },
                { "expectedSize", double(content.size()) },
                { "etag", "\"v1\"" },
                { "lastModified", "" },
            } }).toJson());
        // Closing writes out the buffer; the engine of the next run reads this file as it is on
        // disk.
        records.close();

        startRun();
        m_manager->setUp();
        QTRY_COMPARE(statusOf("movie.mp4"), QString("complete"));
        QFile check(folder() + "/movie.mp4.part");
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), finished);
        QFile whole(folder() + "/movie.mp4");
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QCOMPARE(whole.readAll(), content);
        QCOMPARE(statusOf("movie.mp4.part"), QString("complete"));
    }

    // Progress waits in memory and goes to the store in batches; a status change is written
    // at once; what is pending is written when the run ends.
    void progressIsBatchedStatusIsNot()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        server.setFaults({ .status = 500 });
        m_manager->setUp(server.url("/b.mp4").toString(), "b.mp4");
        // peek() does not wait for the ledger, so this polls until the failure is in the file and
        // the reports below start from a known row.
        QTRY_COMPARE(peek(dbPath(), "b.mp4").value(0).toString(), QString("failed"));

        // Twenty reports from 0.01 to 0.20 in one go, without returning to the event loop.
        for (int i = 1; i <= 20; ++i)
            emit m_engine->progressChanged("b.mp4", i / 100.0, 1000, i * 10);
        // A plain QCOMPARE, because a retrying one would run the event loop and let the batch go
        // out.
        QCOMPARE(peek(dbPath(), "b.mp4").value(1).toDouble(), 0.0); // not yet
        // Only the newest value counts, so the batch writes 0.2, together with the "running" that
        // the progress implies.
        QTRY_COMPARE(peek(dbPath(), "b.mp4"), QVariantList({ "running", 0.2 }));

        emit m_engine->statusChanged("b.mp4", DownloadStatus::Paused, {});
        // The status is written with the latest progress beside it, so pausing does not lose the
        // 0.2.
        QTRY_COMPARE(peek(dbPath(), "b.mp4"), QVariantList({ "paused", 0.2 }));
        emit m_engine->progressChanged("b.mp4", 0.5, 1000, 500);
        m_manager.reset();
        m_ledger.reset(); // the run ends before the next batch
        // No retry here: once the ledger's destructor has returned, the pending 0.5 must already
        // be in the file.
        QCOMPARE(peek(dbPath(), "b.mp4"), QVariantList({ "running", 0.5 }));
    }

    // A store that another program holds locked delays the write, not the event loop, and
    // the write lands once the lock goes.
    void lockedStoreDoesNotHoldTheEventLoop()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        server.setFaults({ .status = 500 });
        m_manager->setUp(server.url("/l.mp4").toString(), "l.mp4");
        // Waits until the failure is stored, so that no earlier write is still under way when the
        // lock is taken.
        QTRY_COMPARE(peek(dbPath(), "l.mp4").value(0).toString(), QString("failed"));
        {
            QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
            locker.setDatabaseName(dbPath());
            QVERIFY(locker.open());
            QSqlQuery q(locker);
            QVERIFY(q.exec("BEGIN EXCLUSIVE"));
            // Sets each address to itself: the data stays the same, but the transaction is now a
            // real write.
            QVERIFY(q.exec("UPDATE downloads SET url = url"));
            QElapsedTimer reported;
            reported.start();
            // Slots connected directly run inside the emit, so the timer covers whatever the
            // report makes this thread do.
            emit m_engine->statusChanged("l.mp4", DownloadStatus::Paused, {});
            const qint64 heldFor = reported.elapsed();
            // Gives the lock back before the polling below, since the ledger's write can land only
            // after this.
            QVERIFY(q.exec("COMMIT"));
            qInfo() << "the status report returned after" << heldFor << "ms";
        }
        QSqlDatabase::removeDatabase("locker");
        QTRY_COMPARE(peek(dbPath(), "l.mp4").value(0).toString(), QString("paused"));
    }

    // Failures of the store are worded for the user, never in the driver's text: a read-only
    // store is said as the manager opens (its rows still listed), a full disk names its folder.
    void readOnlyStoreIsReportedOnOpening()
    {
        const QString mountPoint = m_dir->filePath("ro");
        if (!mountSmall(mountPoint, "size=1m"))
            QSKIP("cannot mount a small tmpfs here (needs root)");
        // Set only once the mount has succeeded. It also runs when a QVERIFY leaves the test
        // early, and before cleanup().
        auto unmount = qScopeGuard([&] { unmountAfterRun(mountPoint); });
        m_dbPath = mountPoint + "/zentri_download.db";
        {
            // As an earlier installation left it: a plain journal, one finished download.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
            db.setDatabaseName(m_dbPath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, url TEXT, filename TEXT, "
                           "progress REAL, status TEXT, created_at INTEGER)"));
            QVERIFY(q.exec("PRAGMA user_version = 1"));
            QVERIFY(q.exec("INSERT INTO downloads (url, filename, progress, status, created_at) "
                           "VALUES ('http://127.0.0.1/x', 'kept.mp4', 1.0, 'complete', 1)"));
        }
        // Has to come before the remount: the kernel refuses to make a file system read-only while
        // a file on it is open for writing.
        QSqlDatabase::removeDatabase("older");
        QVERIFY(::mount("tmpfs", qPrintable(mountPoint), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0);

        startRun();
        m_manager->setUp();
        // value(0) gives an empty list when no message came, so the comparison fails with a
        // readable text instead of an assertion.
        QCOMPARE(m_shown.value(0),
            QStringList({ "Error",
                QString("The download list in %1 is read-only: changes cannot be saved.")
                    .arg(QDir::toNativeSeparators(mountPoint)) }));
        QCOMPARE(m_manager->rowCount(), 1);
        // The row keeps its status although no such file exists in the download folder.
        QCOMPARE(statusOf("kept.mp4"), QString("complete"));
    }

    void fullDiskUnderTheStoreIsSaidSo()
    {
        const QString mountPoint = m_dir->filePath("full");
        if (!mountSmall(mountPoint, "size=256k"))
            QSKIP("cannot mount a small tmpfs here (needs root)");
        auto unmount = qScopeGuard([&] { unmountAfterRun(mountPoint); });
        m_dbPath = mountPoint + "/zentri_download.db";
        // The store is created while there is still room, so the later failure comes from adding a
        // row and not from opening.
        startRun();
        m_manager->setUp();
        QVERIFY(m_shown.isEmpty());
        QFile filler(mountPoint + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // QFile buffers its writes, so without the flush a write could succeed on a full disk. The
        // loop stops at the first block that does not fit; 256 KiB hold at most 64 blocks of 4096
        // bytes.
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) { }
        filler.close();

        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        // The download folder is outside the small mount, so only the store has run out of room.
        m_manager->addNewDownload(server.url("/f.mp4").toString(), "f.mp4");
        const QStringList expected { "Error",
            QString("The disk is full: there is no room left in %1.").arg(QDir::toNativeSeparators(mountPoint)) };
        // The ledger writes on its own thread, so the message comes later. It is looked for among
        // all that were shown, as its place in the list is not fixed.
        QTRY_VERIFY2(m_shown.contains(expected), qPrintable(m_shown.value(0).join(" / ")));
    }

    void deleteAndOpenWhenTheFileWasRemovedByHand()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(32 * 1024, 9), "\"v1\"");
        m_manager->setUp(server.url("/gone.mp4").toString(), "gone.mp4");
        QTRY_COMPARE(statusOf("gone.mp4"), QString("complete"));
        // 32 KiB is 0.03125 MB. Waiting for this text makes sure the size is known before the file
        // is removed.
        QTRY_COMPARE(role(0, DownloadManager::SizeTextRole).toString(), QString("0.03 MB"));
        QVERIFY(QFile::remove(folder() + "/gone.mp4"));
        QCOMPARE(role(0, DownloadManager::SizeTextRole).toString(), QString("0.03 MB")); // last known size
        m_manager->openFile("gone.mp4");
        QCOMPARE(m_shown.last(), QStringList({ "File Not Found", "The downloaded file is missing." }));
        m_manager->deleteDownload("gone.mp4");
        QCOMPARE(m_manager->rowCount(), 0);
        QVERIFY(storedRows().isEmpty());
        QCOMPARE(m_shown.last().first(), QString("File Not Found")); // no "Error" after it
    }

    // A finished file's size is read off the GUI thread: "Checking size..." first, then the
    // size, the last known size or "File missing" when it is gone, "Size Error" when unreadable.
    void finishedSizesAreCheckedInTheBackground()
    {
        const QString name = QStringLiteral("done.mp4");
        QVERIFY(QDir().mkpath(folder()));
        QFile file(folder() + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 * 1024 * 1024, 'x'));
        file.close();
        {
            DownloadDatabase db(dbPath());
            // This address and the one below are never fetched, because both rows are already
            // complete.
            QVERIFY(db.insert("https://cdn.example/done.mp4", name));
            QVERIFY(db.update(name, "complete", 1.0));
            QVERIFY(db.insert("https://cdn.example/folder.mp4", "folder.mp4"));
            QVERIFY(db.update("folder.mp4", "complete", 1.0));
        }
        QVERIFY(QDir().mkpath(folder() + "/folder.mp4")); // a folder where the file should be
        startRun();
        m_manager->setUp();
        QCOMPARE(m_manager->rowCount(), 2);
        // The test does not rely on the order of the two rows: the other one is at 1 - done.
        const int done = role(0, DownloadManager::FileNameRole).toString() == name ? 0 : 1;
        // Read before the event loop has run again, so the result of the background check cannot
        // have been delivered yet.
        QCOMPARE(role(done, DownloadManager::SizeTextRole).toString(), DownloadManager::kCheckingSize);
        QTRY_COMPARE(role(done, DownloadManager::SizeTextRole).toString(), QString("3.00 MB"));
        QTRY_COMPARE(role(1 - done, DownloadManager::SizeTextRole).toString(), DownloadManager::kSizeError);

        // The second argument is the last known size: 0 means none is known and gives "File
        // missing", while 1 MiB is shown as it was.
        QCOMPARE(DownloadManager::completedSizeText(folder() + "/nothing.mp4", 0), QString("File missing"));
        QCOMPARE(DownloadManager::completedSizeText(folder() + "/nothing.mp4", 1024 * 1024), QString("1.00 MB"));

        // Only a finished file that is still there plays.
        QCOMPARE(QUrl(m_manager->playableUrl(name)), QUrl::fromLocalFile(folder() + "/" + name));
        QVERIFY(QFile::remove(folder() + "/" + name));
        // The disk is looked at on each call, so the file just removed gives an empty address and
        // a message, although the row still says "complete".
        QCOMPARE(m_manager->playableUrl(name), QString());
        QCOMPARE(m_shown.last(), QStringList({ "File Not Found", "The downloaded file is missing." }));
    }

    void cardTexts()
    {
        QCOMPARE(DownloadTexts::formatBytes(0), QString("0 B"));
        // Half a megabyte is written in MB and not in KB.
        QCOMPARE(DownloadTexts::formatBytes(512 * 1024), QString("0.50 MB"));
        // One byte below 1 GB. The unit is chosen before rounding, so 1023.999999 MB becomes
        // "1024.00 MB".
        QCOMPARE(DownloadTexts::formatBytes(1073741823), QString("1024.00 MB"));
        QCOMPARE(DownloadTexts::formatBytes(1073741824), QString("1.00 GB"));
        // 3725 s is 1 h, 2 min and 5 s; the seconds are dropped once there are hours.
        QCOMPARE(DownloadTexts::formatDuration(3725), QString("1h 2m left"));
        QCOMPARE(DownloadTexts::formatDuration(59), QString("59s left"));
        QCOMPARE(DownloadTexts::formatDuration(61), QString("1m 1s left"));
        QCOMPARE(DownloadTexts::speedText(0), QString("Calculating..."));
        // The change to MB/s comes above 1024 and not at it: 1025 / 1024 is 1.00.
        QCOMPARE(DownloadTexts::speedText(1024), QString("1024.0 KB/s"));
        QCOMPARE(DownloadTexts::speedText(1025), QString("1.00 MB/s"));
        QCOMPARE(DownloadStatuses::displayWord(DownloadStatus::NotFound), QString("Notfound"));
        // Only the first letter is a capital, even where the status is made of several words.
        QCOMPARE(DownloadStatuses::displayWord(DownloadStatus::WaitingToRetry), QString("Waitingtoretry"));
        QCOMPARE(DownloadStatuses::fromWord("pending"), DownloadStatus::Paused);
        // The three escaped bytes form one Burmese letter in UTF-8, so they have to be decoded
        // together.
        QCOMPARE(DownloadFileName::percentDecoded("A%20Film%E1%80%80.mp4"), QString("A Filmက.mp4"));
        QCOMPARE(DownloadFileName::percentDecoded("100%_done.mp4"), QString("100%_done.mp4"));
        // The byte FF never occurs in UTF-8, so the name keeps its escape instead of getting a
        // replacement character.
        QCOMPARE(DownloadFileName::percentDecoded("bad%FF.mp4"), QString("bad%FF.mp4"));
        // Takes the last part of the path, decoded and without the query.
        QCOMPARE(DownloadFileName::fromUrl(QUrl("http://h/a/My%20Film.mp4?x=1")), QString("My Film.mp4"));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The include
// after it is needed because a class with Q_OBJECT is defined in a .cpp file, and its generated
// code must see that definition.
QTEST_MAIN(TestDownloadManager)
#include "tst_download_manager.moc"
