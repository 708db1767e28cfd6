#include "data/local/DownloadDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace {

const char *const createTable = "CREATE TABLE downloads ("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "url TEXT, "
                                "filename TEXT, "
                                "progress REAL, "
                                "status TEXT, "
                                "created_at INTEGER)";

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

QString DownloadDatabase::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("zentri_download.db"));
}

DownloadDatabase::DownloadDatabase(QString filePath)
    : m_filePath(std::move(filePath))
    , m_connectionName(QStringLiteral("downloads-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{ }

DownloadDatabase::~DownloadDatabase()
{
    if (!m_opened)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool DownloadDatabase::fail(const QString &reason)
{
    m_lastError = reason;
    return false;
}

bool DownloadDatabase::open()
{
    if (m_opened)
        return m_open;
    m_opened = true;

    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(m_filePath));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_filePath);
    if (!db.open())
        return fail(describe(db.lastError()));

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(describe(query.lastError()));
    const int version = query.value(0).toInt();
    query.finish();
    // A new file has version 0: it gets the one table and is marked version 1. A file of any
    // other version is used as it is; there is no upgrade step.
    if (version == 0) {
        if (!db.transaction())
            return fail(describe(db.lastError()));
        if (!query.exec(QString::fromLatin1(createTable))
            || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion))) {
            const QString reason = describe(query.lastError());
            db.rollback();
            return fail(reason);
        }
        if (!db.commit())
            return fail(describe(db.lastError()));
    }
    m_open = true;
    return true;
}

QList<DownloadRow> DownloadDatabase::getAll()
{
    QList<DownloadRow> rows;
    if (!open())
        return rows;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("SELECT url, filename, progress, status, created_at FROM downloads "
                                   "ORDER BY created_at DESC, id DESC"))) {
        fail(describe(query.lastError()));
        return rows;
    }
    while (query.next()) {
        rows.append({ query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble(),
            query.value(3).toString(), query.value(4).toLongLong() });
    }
    return rows;
}

bool DownloadDatabase::insert(const QString &url, const QString &filename)
{
    if (!open())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("INSERT INTO downloads (url, filename, progress, status, created_at) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(url);
    query.addBindValue(filename);
    query.addBindValue(0.0);
    query.addBindValue(QStringLiteral("pending"));
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    return query.exec() || fail(describe(query.lastError()));
}

bool DownloadDatabase::update(const QString &filename, const QString &status, double progress)
{
    if (!open())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("UPDATE downloads SET progress = ?, status = ? WHERE filename = ?"));
    query.addBindValue(progress);
    query.addBindValue(status);
    query.addBindValue(filename);
    return query.exec() || fail(describe(query.lastError()));
}

bool DownloadDatabase::remove(const QString &filename)
{
    if (!open())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM downloads WHERE filename = ?"));
    query.addBindValue(filename);
    return query.exec() || fail(describe(query.lastError()));
}
