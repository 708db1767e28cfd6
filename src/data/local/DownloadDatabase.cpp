/*
 * Keeps the download list in one SQLite table through a named Qt connection. Reads and writes go
 * through open(), which does its work once and remembers the outcome, then fetch the connection
 * again by name. Writers also choose how strictly the commit is synced before they touch a row.
 * Failures end in fail(), which turns SQLite's code into a sentence for the user and returns
 * false, so that callers can return its result directly. A success does not clear that sentence,
 * so lastError() explains a failure only right after it.
 */
#include "data/local/DownloadDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUuid>

namespace {

// filename carries no UNIQUE constraint, so several rows may share a name; update and delete then
// affect all of them.
const char *const createTable = "CREATE TABLE downloads ("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "url TEXT, "
                                "filename TEXT, "
                                "progress REAL, "
                                "status TEXT, "
                                "created_at INTEGER)";

// SQLite's primary result codes that have a wording of their own.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADb = 26
};

} // namespace

QString DownloadDatabase::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("zentri_download.db"));
}

// Qt keeps connections in a registry shared by the whole process, so a random name keeps two
// instances apart, even on the same file.
DownloadDatabase::DownloadDatabase(QString filePath)
    : m_filePath(std::move(filePath))
    , m_connectionName(QStringLiteral("downloads-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{ }

DownloadDatabase::~DownloadDatabase()
{
    if (!m_opened)
        return;
    {
        // The handle lives in its own block because removeDatabase() must run when no QSqlDatabase
        // copy of the connection is left.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DownloadDatabase::folder() const
{
    return QDir::toNativeSeparators(QFileInfo(m_filePath).absolutePath());
}

bool DownloadDatabase::fail(const QString &reason)
{
    m_lastError = reason;
    return false;
}

bool DownloadDatabase::fail(const QSqlError &error)
{
    // SQLite's extended codes carry the primary code in the low byte: 778 & 0xff is 10, IoErr. A
    // missing or non-numeric code becomes 0 and takes the default branch.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QStorageInfo storage(QFileInfo(m_filePath).absolutePath());
    // Less than 65536 bytes free counts as a full disk. It is consulted just for IoErr and codes
    // without a wording of their own, where lack of room may be the real cause.
    const bool noRoom = storage.isValid() && storage.bytesAvailable() < 64 * 1024;
    switch (code) {
    case Full:
        return fail(QStringLiteral("The disk is full: there is no room left in %1.").arg(folder()));
    case ReadOnly:
    case Perm:
        return fail(QStringLiteral("The download list in %1 is read-only: changes cannot be saved.").arg(folder()));
    case Busy:
    case Locked:
        return fail(QStringLiteral("The download list is in use by another program."));
    case Corrupt:
    case NotADb:
        return fail(QStringLiteral("The download list %1 is damaged.").arg(QDir::toNativeSeparators(m_filePath)));
    case CantOpen:
        return fail(QStringLiteral("The download list in %1 could not be opened.").arg(folder()));
    case IoErr:
        return fail(noRoom ? QStringLiteral("The disk is full: there is no room left in %1.").arg(folder())
                           : QStringLiteral("The disk could not be read or written in %1.").arg(folder()));
    default:
        if (noRoom)
            return fail(QStringLiteral("The disk is full: there is no room left in %1.").arg(folder()));
        return fail(QStringLiteral("The download list could not be saved (SQLite error %1).")
                        .arg(error.nativeErrorCode().isEmpty() ? QStringLiteral("unknown") : error.nativeErrorCode()));
    }
}

bool DownloadDatabase::open()
{
    if (m_opened)
        return m_open;
    // Set before the first step that can fail, so a failure is remembered as well; m_open becomes
    // true only at the very end.
    m_opened = true;

    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return fail(QStringLiteral("The folder %1 for the download list cannot be created.").arg(folder()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_filePath);
    if (!db.open())
        return fail(db.lastError());

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(query.lastError());
    const int version = query.value(0).toInt();
    // Releases the statement, so that the read is not still active when the journal mode changes.
    query.finish();
    // A WAL journal lets a batch of progress commit without a sync of its own; writing the
    // journal mode (and the version below) is also where a read-only file shows.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && !readOnlyFailure(query.lastError()))
        return fail(query.lastError());
    query.finish();
    // A new file has version 0: it gets the one table and is marked version 1. A file of any
    // other version is used as it is; there is no upgrade step.
    if (version == 0) {
        // A new database that cannot be written has no table to read, so opening fails;
        // readOnlyFailure() has already stored the reason.
        if (m_readOnly)
            return false;
        if (!db.transaction())
            return fail(db.lastError());
        if (!query.exec(QString::fromLatin1(createTable))
            || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion))) {
            // Copied before the rollback, so the reason reported is that of the failed statement.
            const QSqlError error = query.lastError();
            db.rollback();
            return fail(error);
        }
        if (!db.commit())
            return fail(db.lastError());
    } else if (!m_readOnly && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version))
        && !readOnlyFailure(query.lastError())) {
        // The version was written back unchanged, for example 1 over 1, purely to test writing. A
        // read-only failure is tolerated, any other one ends the opening.
        return fail(query.lastError());
    }
    m_open = true;
    return true;
}

// True means the error was only a refusal to write: it is recorded in m_readOnly and lastError(),
// and open() may carry on for reading.
bool DownloadDatabase::readOnlyFailure(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code != ReadOnly && code != Perm)
        return false;
    m_readOnly = true;
    fail(error);
    return true;
}

// The setting belongs to the connection and lasts until changed, so each writer sets it anew. In
// WAL mode FULL syncs the journal at every commit, while NORMAL leaves that to checkpoints. It
// must come before transaction(), as SQLite refuses the change inside one.
bool DownloadDatabase::setSynced(bool synced)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    return query.exec(
               synced ? QStringLiteral("PRAGMA synchronous = FULL") : QStringLiteral("PRAGMA synchronous = NORMAL"))
        || fail(query.lastError());
}

// An empty list can mean no rows or a failure.
QList<DownloadRow> DownloadDatabase::getAll()
{
    QList<DownloadRow> rows;
    if (!open())
        return rows;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("SELECT url, filename, progress, status, created_at FROM downloads "
                                   "ORDER BY created_at DESC, id DESC"))) {
        fail(query.lastError());
        return rows;
    }
    while (query.next()) {
        rows.append({ query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble(),
            query.value(3).toString(), query.value(4).toLongLong() });
    }
    return rows;
}

bool DownloadDatabase::insert(const QString &url, const QString &filename, qint64 createdAt)
{
    if (!open() || !setSynced(true))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("INSERT INTO downloads (url, filename, progress, status, created_at) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(url);
    query.addBindValue(filename);
    query.addBindValue(0.0);
    query.addBindValue(QStringLiteral("pending"));
    // Zero is a valid time and is kept; only negative values are replaced by the current time.
    query.addBindValue(createdAt >= 0 ? createdAt : QDateTime::currentMSecsSinceEpoch());
    return query.exec() || fail(query.lastError());
}

bool DownloadDatabase::update(const QString &filename, const QString &status, double progress)
{
    if (!open() || !setSynced(true))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("UPDATE downloads SET progress = ?, status = ? WHERE filename = ?"));
    // Values are bound by position, in the order of the question marks and not of the parameters.
    query.addBindValue(progress);
    query.addBindValue(status);
    query.addBindValue(filename);
    return query.exec() || fail(query.lastError());
}

bool DownloadDatabase::updateAll(const QList<DownloadRowChange> &changes)
{
    // Nothing to change succeeds without even opening the file.
    if (changes.isEmpty())
        return true;
    if (!open() || !setSynced(false))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        return fail(db.lastError());
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE downloads SET progress = ?, status = ? WHERE filename = ?"));
    for (const DownloadRowChange &change : changes) {
        // After exec() binding starts again at the first placeholder, so the statement prepared
        // once serves every change.
        query.addBindValue(change.progress);
        query.addBindValue(change.status);
        query.addBindValue(change.filename);
        if (!query.exec()) {
            // One failed change undoes the whole batch, including the changes before it.
            const QSqlError error = query.lastError();
            db.rollback();
            return fail(error);
        }
    }
    return db.commit() || fail(db.lastError());
}

// Deletes every row of that name; when there is none, the statement still succeeds.
bool DownloadDatabase::remove(const QString &filename)
{
    if (!open() || !setSynced(true))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM downloads WHERE filename = ?"));
    query.addBindValue(filename);
    return query.exec() || fail(query.lastError());
}
