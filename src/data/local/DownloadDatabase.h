#pragma once

#include <QList>
#include <QString>

class QSqlError;

// One row of the download store: a download the manager has started.
struct DownloadRow
{
    QString url;
    QString filename; // the file's name inside the download folder and the task's identifier
    double progress = 0.0;
    QString status;
    qint64 createdAt = 0; // epoch milliseconds
};

// One change of a row's status and progress, for updateAll().
struct DownloadRowChange
{
    QString filename;
    QString status;
    double progress = 0.0;
};

// The download store: `zentri_download.db`, one table `downloads`, schema version 1. Files
// written by earlier installations rely on this exact layout (the journal is a WAL, which
// every SQLite since 3.7 reads). Every statement binds its values; a failed open or statement
// returns false and leaves its reason in lastError(), worded for the user (the disk is full,
// the folder is read-only...) and never in the driver's own text. Not thread-safe: one thread
// uses an instance from its first open() on.
class DownloadDatabase
{
public:
    static constexpr int schemaVersion = 1;

    // The store's file in the application data folder.
    static QString defaultPath();

    explicit DownloadDatabase(QString filePath);
    ~DownloadDatabase();
    DownloadDatabase(const DownloadDatabase &) = delete;
    DownloadDatabase &operator=(const DownloadDatabase &) = delete;

    // Opens the file, creating it (and its folder) with the table when it is new, and checks
    // that it can be written. Later calls return the first outcome. A file that can be read
    // but not written opens for reading: isReadOnly() and lastError() say so at once.
    bool open();
    bool isOpen() const { return m_open; }
    bool isReadOnly() const { return m_readOnly; }
    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_lastError; }

    // Newest first; ties by row number, newest first.
    QList<DownloadRow> getAll();
    // `createdAt` in epoch milliseconds; now when negative.
    bool insert(const QString &url, const QString &filename, qint64 createdAt = -1);
    // Changes every row of that name; no such row is not an error. Synced to disk before it
    // returns, like insert and remove.
    bool update(const QString &filename, const QString &status, double progress);
    // Every change in one transaction that is not synced on its own (progress: a power cut may
    // lose the last second of it, never a status written by update()).
    bool updateAll(const QList<DownloadRowChange> &changes);
    bool remove(const QString &filename);

private:
    bool fail(const QString &reason);
    bool fail(const QSqlError &error);
    bool readOnlyFailure(const QSqlError &error);
    bool setSynced(bool synced);
    QString folder() const;

    QString m_filePath;
    QString m_connectionName;
    bool m_opened = false;
    bool m_open = false;
    bool m_readOnly = false;
    QString m_lastError;
};
