/*
 * Writes downloads through DownloadDatabase and then checks them by opening the file a second
 * time, either with the store itself or with a separate SQLite connection. Each slot uses its own
 * file name inside one temporary folder, so no slot sees another's rows, and the folder is removed
 * with the test object.
 */
#include "data/local/DownloadDatabase.h"
#include "support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The download store on real SQLite files: the file layout later versions rely on, the
// round trip of every operation, and open failures that reach the caller.
class TestDownloadStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Reads the file with a connection of its own, as another program would.
    static QStringList columns(const QString &file, int *version)
    {
        // Describes each column as one text, such as "id INTEGER pk", and appends the table count
        // as a last entry, so a single list comparison covers names, types, key, order and stray
        // tables.
        QStringList found;
        {
            // The connection and query live in this inner block because removeDatabase must run
            // after both are gone; otherwise Qt warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec("PRAGMA user_version");
            q.next();
            *version = q.value(0).toInt();
            q.exec("SELECT name, type, pk FROM pragma_table_info('downloads')");
            while (q.next())
                found << q.value(0).toString() + " " + q.value(1).toString() + (q.value(2).toInt() ? " pk" : "");
            // Tables SQLite makes for itself, such as sqlite_sequence, are left out of the count.
            q.exec("SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
            int tables = 0;
            while (q.next())
                ++tables;
            found << QString::number(tables) + " table(s)";
        }
        QSqlDatabase::removeDatabase("inspect");
        return found;
    }

private slots:
    void initTestCase() { TestEnvironment::isolate(); }

    void fileHasTheVersionOneLayout()
    {
        QVERIFY(DownloadDatabase::defaultPath().endsWith("/zentri_download.db"));
        const QString file = path("layout.db");
        {
            // The block closes the store before the file is inspected.
            DownloadDatabase db(file);
            QVERIFY2(db.open(), qPrintable(db.lastError()));
        }
        int version = 0;
        QCOMPARE(columns(file, &version),
            QStringList({ "id INTEGER pk", "url TEXT", "filename TEXT", "progress REAL", "status TEXT",
                "created_at INTEGER", "1 table(s)" }));
        // A new SQLite file has user_version 0, so a 1 here must have been written by the store.
        QCOMPARE(version, 1);
    }

    void rowsRoundTrip()
    {
        const QString file = path("round.db");
        // Names that break careless handling: non-Latin text, the SQL wildcards % and _, and
        // "a%20b.mp4", which would turn into "a b.mp4" if decoded.
        const QStringList names { "plain.mp4", "with spaces.mp4", "မြန်မာ ဇာတ်ကား.mp4", "100%_done.mp4", "a%20b.mp4" };
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        {
            DownloadDatabase db(file);
            // open() isn't called in this slot; the operations must work without it.
            QVERIFY(db.getAll().isEmpty());
            for (const QString &name : names)
                QVERIFY(db.insert("http://127.0.0.1/" + name, name));
            for (const QString &name : names)
                QVERIFY(db.update(name, "running", 0.25));
            // Touching a row that doesn't exist still returns true, so the result says the
            // statement ran, not that it matched something.
            QVERIFY(db.update("no such file", "complete", 1.0));
            QVERIFY(db.remove("no such file"));
        }
        // A second opening of the same file finds the rows; the table is not made again.
        DownloadDatabase db(file);
        QList<DownloadRow> rows = db.getAll();
        QCOMPARE(rows.size(), names.size());
        // Newest first; rows of the same millisecond by insertion, newest first.
        for (int i = 0; i < names.size(); ++i) {
            const DownloadRow &row = rows.at(i);
            // With five names, i = 0 expects names.at(4), the last one inserted. The updates in
            // between must not change this order.
            QCOMPARE(row.filename, names.at(names.size() - 1 - i));
            QCOMPARE(row.url, "http://127.0.0.1/" + row.filename);
            QCOMPARE(row.status, QString("running"));
            QCOMPARE(row.progress, 0.25);
            QVERIFY(row.createdAt >= before && row.createdAt <= QDateTime::currentMSecsSinceEpoch());
        }
        for (const QString &name : names)
            QVERIFY(db.remove(name));
        QVERIFY(db.getAll().isEmpty());
    }

    void newRowsArePending()
    {
        // insert takes only an address and a name, so status and progress come from the store.
        DownloadDatabase db(path("pending.db"));
        QVERIFY(db.insert("http://x/a", "a"));
        QCOMPARE(db.getAll().first().status, QString("pending"));
        QCOMPARE(db.getAll().first().progress, 0.0);
    }

    void openFailureIsReported()
    {
        // An ordinary file stands where the folder should be, so the open can't succeed, whatever
        // the user's permissions. After that insert returns false and getAll an empty list, which
        // alone looks the same as a store without rows.
        QFile blocker(path("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DownloadDatabase db(path("not-a-folder/zentri_download.db"));
        QVERIFY(!db.open());
        QVERIFY(!db.lastError().isEmpty());
        QVERIFY(!db.insert("http://x/a", "a"));
        QVERIFY(db.getAll().isEmpty());
    }
};

QTEST_MAIN(TestDownloadStore)
#include "tst_download_store.moc"
