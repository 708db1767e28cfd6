#pragma once

#include <QList>
#include <QString>

// One row of the download store: a download the manager has started.
struct DownloadRow
{
    QString url;
    QString filename; // the file's name inside the download folder and the task's identifier
    double progress = 0.0;
    QString status;
    qint64 createdAt = 0; // epoch milliseconds
};

// The download store: `zentri_download.db`, one table `downloads`, schema version 1. Files
// written by earlier installations rely on this exact layout. Every statement binds its
// values; a failed open or statement returns false and leaves its reason in lastError().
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

    // Opens the file, creating it (and its folder) with the table when it is new. Later calls
    // return the first outcome.
    bool open();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_lastError; }

    // Newest first; ties by row number, newest first.
    QList<DownloadRow> getAll();
    bool insert(const QString &url, const QString &filename);
    // Changes every row of that name; no such row is not an error.
    bool update(const QString &filename, const QString &status, double progress);
    bool remove(const QString &filename);

private:
    bool fail(const QString &reason);

    QString m_filePath;
    QString m_connectionName;
    bool m_opened = false;
    bool m_open = false;
    QString m_lastError;
};
