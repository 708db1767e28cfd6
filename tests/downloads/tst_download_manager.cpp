#include "controllers/DownloadManager.h"
#include "controllers/SnackbarBus.h"
#include "data/local/DownloadDatabase.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadFileName.h"
#include "downloads/DownloadLedger.h"
#include "support/DownloadFixtureServer.h"
#include "support/TestEnvironment.h"
#include "util/DownloadTexts.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The manager over the real engine, store and files: restoring, adding, the update rules,
// deleting, names that must stay inside the folder, and the card's texts.
class TestDownloadManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DownloadEngine> m_engine;
    std::unique_ptr<DownloadLedger> m_ledger;
    std::unique_ptr<SnackbarBus> m_snackbars;
    std::unique_ptr<DownloadManager> m_manager;
    QList<QStringList> m_shown; // title, message
    qint64 m_now = 1000;

    QString folder() const { return m_dir->filePath("Downloads/Zentri Movies"); }
    QString dbPath() const { return m_dir->filePath("zentri_download.db"); }

    // A new run over the same files: engine, store writer and a manager screen.
    void startRun()
    {
        m_manager.reset();
        m_ledger.reset();
        m_engine.reset();
        DownloadEngine::Options options;
        options.progressInterval = std::chrono::milliseconds(50);
        m_engine = std::make_unique<DownloadEngine>(m_dir->filePath("records.json"), options);
        m_ledger = std::make_unique<DownloadLedger>(std::make_unique<DownloadDatabase>(dbPath()), *m_engine);
        openScreen();
    }
    void openScreen()
    {
        m_manager = std::make_unique<DownloadManager>(*m_engine, *m_ledger, *m_snackbars, folder());
        m_manager->setClock([this] { return m_now; });
        new QAbstractItemModelTester(
            m_manager.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_manager.get());
    }
    QString statusOf(const QString &name) const
    {
        const NewDownloadItem *item = m_manager->item(name);
        return item ? DownloadStatuses::word(item->status) : QString();
    }
    QList<DownloadRow> storedRows() const
    {
        DownloadDatabase db(dbPath());
        return db.getAll();
    }
    QString storedStatus(const QString &name) const
    {
        for (const DownloadRow &row : storedRows()) {
            if (row.filename == name)
                return row.status;
        }
        return {};
    }
    QVariant role(int row, DownloadManager::Role role) const { return m_manager->data(m_manager->index(row), role); }

private slots:
    void initTestCase() { TestEnvironment::isolate(); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_snackbars = std::make_unique<SnackbarBus>(nullptr);
        m_shown.clear();
        connect(m_snackbars.get(), &SnackbarBus::requested, this, [this](const QString &title, const QString &message) {
            m_shown.append({ title, message });
        });
        startRun();
    }
    void cleanup()
    {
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
        server.setFile(content, "\"v1\"");
        m_manager->setUp(server.url("/media/A%20Film.mp4").toString(), "A Film.mp4");
        QTRY_COMPARE(m_manager->rowCount(), 1);
        m_manager.reset(); // the screen closes at once

        QTRY_COMPARE(storedStatus("A Film.mp4"), QString("complete"));
        QCOMPARE(storedRows().first().progress, 1.0);
        openScreen();
        m_manager->setUp();
        QCOMPARE(statusOf("A Film.mp4"), QString("complete"));
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 1);
    }

    void restoreRestartsUnfinishedAndTrustsFinishedFiles()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(200 * 1024, 4), "\"v1\"");
        {
            DownloadDatabase db(dbPath());
            QVERIFY(db.insert(server.url("/p").toString(), "pending.mp4"));
            QVERIFY(db.insert(server.url("/d").toString(), "done.mp4"));
            QVERIFY(db.update("done.mp4", "complete", 1.0));
            QVERIFY(db.insert(server.url("/r").toString(), "ran.mp4"));
            QVERIFY(db.update("ran.mp4", "running", 0.4));
        }
        // "ran.mp4" finished in an earlier run that ended before it wrote its last report.
        QDir().mkpath(folder());
        QFile finished(folder() + "/ran.mp4");
        QVERIFY(finished.open(QIODevice::WriteOnly));
        finished.write("whole");
        finished.close();

        startRun();
        m_manager->setUp();
        QCOMPARE(m_manager->rowCount(), 3);
        QCOMPARE(role(0, DownloadManager::FileNameRole).toString(), QString("ran.mp4"));
        QCOMPARE(statusOf("ran.mp4"), QString("complete"));
        QCOMPARE(storedStatus("ran.mp4"), QString("complete"));
        QCOMPARE(statusOf("done.mp4"), QString("complete"));
        // "pending" comes back as paused and is restarted.
        QVERIFY(m_engine->status("pending.mp4").has_value());
        QVERIFY(!m_engine->status("done.mp4").has_value());
        QTRY_COMPARE(statusOf("pending.mp4"), QString("complete"));
        QCOMPARE(server.requests().size(), 1);
    }

    void addingRules()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(100 * 1024, 5), "\"v1\"");
        server.setFaults({ .bytesPerSecond = 200 * 1024 });
        m_manager->setUp();
        m_manager->addNewDownload(server.url("/one.mp4").toString(), "one.mp4");
        QCOMPARE(m_manager->rowCount(), 1);
        m_manager->addNewDownload(server.url("/one.mp4").toString(), "one.mp4");
        QCOMPARE(m_manager->rowCount(), 1);
        QCOMPARE(m_shown.last(), QStringList({ "Already Queued", "one.mp4 is already in the download queue." }));

        QFile existing(folder() + "/here.mp4");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        m_manager->addNewDownload(server.url("/here.mp4").toString(), "here.mp4");
        QCOMPARE(m_shown.last(), QStringList({ "Already Downloaded", "File already exists" }));
        QCOMPARE(statusOf("here.mp4"), QString("complete"));
        QCOMPARE(role(0, DownloadManager::ProgressRole).toDouble(), 1.0);

        // A link whose path ends in "/" names no file: it must not read as the folder.
        m_manager->addNewDownload(server.url("/folder/").toString(), "");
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
        emit m_engine->progressChanged("late.mp4", 0.5, 64 * 1024, 32 * 1024);
        emit m_engine->statusChanged("late.mp4", DownloadStatus::Running, {});
        QCOMPARE(statusOf("late.mp4"), QString("complete"));
        QCOMPARE(storedStatus("late.mp4"), QString("complete"));
    }

    void speedIsSampledAtMostTwiceASecond()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(64 * 1024, 6), "\"v1\"");
        server.setFaults({ .status = 500 });
        m_manager->setUp(server.url("/s.mp4").toString(), "s.mp4");
        QTRY_COMPARE(statusOf("s.mp4"), QString("failed"));

        // No size yet: progress and status move, the numbers do not.
        emit m_engine->progressChanged("s.mp4", 0.1, -1, 0);
        const NewDownloadItem *item = m_manager->item("s.mp4");
        QCOMPARE(item->status, DownloadStatus::Running);
        QCOMPARE(item->progress, 0.1);
        QCOMPARE(item->totalBytes, 0);
        QCOMPARE(role(0, DownloadManager::SizeTextRole).toString(), QString("Waiting for size..."));
        QCOMPARE(role(0, DownloadManager::SpeedTextRole).toString(), QString("Calculating..."));

        const qint64 size = 10 * 1024 * 1024;
        m_now += 1000;
        emit m_engine->progressChanged("s.mp4", 0.1, size, size / 10);
        const double first = item->speedKbps;
        QVERIFY(first > 0);
        m_now += 300;
        emit m_engine->progressChanged("s.mp4", 0.2, size, size / 5);
        QCOMPARE(item->speedKbps, first);
        QCOMPARE(item->downloadedBytes, size / 5);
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
        emit m_engine->progressChanged("r.mp4", 0.5, size, size / 2);
        emit m_engine->statusChanged("r.mp4", DownloadStatus::Running, {}); // resumed
        m_now += 1000;
        emit m_engine->progressChanged("r.mp4", 0.51, size, size / 100 * 51);
        QVERIFY(m_manager->item("r.mp4")->speedKbps < 1100); // about 1 MiB in a second
    }

    void hostileNamesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("parent path") << "../../x.mp4";
        QTest::newRow("separator") << "a/b.mp4";
        QTest::newRow("encoded parent") << "%2e%2e%2fx.mp4";
        QTest::newRow("300 bytes") << QString(300, 'n') + ".mp4";
        QTest::newRow("only dots") << "...";
        QTest::newRow("burmese") << "မြန်မာ.mp4";
        QTest::newRow("per-cent sign") << "100% real.mp4";
        QTest::newRow("control characters") << "a\tb\r\n.mp4";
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
        const QString name = role(0, DownloadManager::FileNameRole).toString();
        QVERIFY(DownloadFileName::isSafe(name));
        QVERIFY(name.toUtf8().size() <= 250);
        QCOMPARE(QFileInfo(folder() + "/" + name).absolutePath(), QFileInfo(folder()).absoluteFilePath());
        QTRY_COMPARE(statusOf(name), QString("complete"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList { name });
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList({ "Downloads", "records.json", "zentri_download.db" }));
        QCOMPARE(storedRows().first().filename, name);

        m_manager->deleteDownload(name);
        QCOMPARE(m_manager->rowCount(), 0);
        QVERIFY(storedRows().isEmpty());
        QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    }

    void deleteAndOpenWhenTheFileWasRemovedByHand()
    {
        DownloadFixtureServer server;
        server.setFile(DownloadFixtureServer::sampleBytes(32 * 1024, 9), "\"v1\"");
        m_manager->setUp(server.url("/gone.mp4").toString(), "gone.mp4");
        QTRY_COMPARE(statusOf("gone.mp4"), QString("complete"));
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
            QVERIFY(db.insert("https://cdn.example/done.mp4", name));
            QVERIFY(db.update(name, "complete", 1.0));
            QVERIFY(db.insert("https://cdn.example/folder.mp4", "folder.mp4"));
            QVERIFY(db.update("folder.mp4", "complete", 1.0));
        }
        QVERIFY(QDir().mkpath(folder() + "/folder.mp4")); // a folder where the file should be
        startRun();
        m_manager->setUp();
        QCOMPARE(m_manager->rowCount(), 2);
        const int done = role(0, DownloadManager::FileNameRole).toString() == name ? 0 : 1;
        QCOMPARE(role(done, DownloadManager::SizeTextRole).toString(), DownloadManager::kCheckingSize);
        QTRY_COMPARE(role(done, DownloadManager::SizeTextRole).toString(), QString("3.00 MB"));
        QTRY_COMPARE(role(1 - done, DownloadManager::SizeTextRole).toString(), DownloadManager::kSizeError);

        QCOMPARE(DownloadManager::completedSizeText(folder() + "/nothing.mp4", 0), QString("File missing"));
        QCOMPARE(DownloadManager::completedSizeText(folder() + "/nothing.mp4", 1024 * 1024), QString("1.00 MB"));

        // Only a finished file that is still there plays.
        QCOMPARE(QUrl(m_manager->playableUrl(name)), QUrl::fromLocalFile(folder() + "/" + name));
        QVERIFY(QFile::remove(folder() + "/" + name));
        QCOMPARE(m_manager->playableUrl(name), QString());
        QCOMPARE(m_shown.last(), QStringList({ "File Not Found", "The downloaded file is missing." }));
    }

    void cardTexts()
    {
        QCOMPARE(DownloadTexts::formatBytes(0), QString("0 B"));
        QCOMPARE(DownloadTexts::formatBytes(512 * 1024), QString("0.50 MB"));
        QCOMPARE(DownloadTexts::formatBytes(1073741823), QString("1024.00 MB"));
        QCOMPARE(DownloadTexts::formatBytes(1073741824), QString("1.00 GB"));
        QCOMPARE(DownloadTexts::formatDuration(3725), QString("1h 2m left"));
        QCOMPARE(DownloadTexts::formatDuration(59), QString("59s left"));
        QCOMPARE(DownloadTexts::formatDuration(61), QString("1m 1s left"));
        QCOMPARE(DownloadTexts::speedText(0), QString("Calculating..."));
        QCOMPARE(DownloadTexts::speedText(1024), QString("1024.0 KB/s"));
        QCOMPARE(DownloadTexts::speedText(1025), QString("1.00 MB/s"));
        QCOMPARE(DownloadStatuses::displayWord(DownloadStatus::NotFound), QString("Notfound"));
        QCOMPARE(DownloadStatuses::displayWord(DownloadStatus::WaitingToRetry), QString("Waitingtoretry"));
        QCOMPARE(DownloadStatuses::fromWord("pending"), DownloadStatus::Paused);
        QCOMPARE(DownloadFileName::percentDecoded("A%20Film%E1%80%80.mp4"), QString("A Filmက.mp4"));
        QCOMPARE(DownloadFileName::percentDecoded("100%_done.mp4"), QString("100%_done.mp4"));
        QCOMPARE(DownloadFileName::percentDecoded("bad%FF.mp4"), QString("bad%FF.mp4"));
        QCOMPARE(DownloadFileName::fromUrl(QUrl("http://h/a/My%20Film.mp4?x=1")), QString("My Film.mp4"));
    }
};

QTEST_MAIN(TestDownloadManager)
#include "tst_download_manager.moc"
