#pragma once

#include "downloads/DownloadTask.h"
#include "downloads/SerialThread.h"

#include <QHash>
#include <QList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The engine's task records in one JSON file, so that a new run (or a new engine after a
// crash) continues a partial file instead of fetching it again. Written whenever a record
// changes (never for progress), on a thread of its own; a missing or unreadable file reads as
// no records. Records an earlier version wrote kept their partial file as "<name>.part" beside
// the finished files: adoptLegacyPartials() moves each such file into the partial folder when
// it can only be that task's partial file, and otherwise leaves it where it is and starts the
// task afresh.
class DownloadTaskRecords
{
public:
    explicit DownloadTaskRecords(QString filePath);
    ~DownloadTaskRecords();

    std::optional<DownloadRecord> find(const QString &id) const;
    // A new record for `task`, with a partial file name no file on disk and no other record
    // has; stored at once.
    DownloadRecord create(const DownloadTask &task);
    void put(const DownloadRecord &record);
    void remove(const QString &id);
    // Runs once, before the records are used; `isFinishedDownload(path)` tells whether a file
    // is a download the store knows as complete (may be empty).
    void adoptLegacyPartials(const std::function<bool(const QString &path)> &isFinishedDownload);
    // The id of another task whose finished file or partial file is `path`.
    std::optional<QString> claimant(const QString &path, const QString &exceptId) const;

private:
    void load();
    void adoptLegacyPartial(DownloadRecord &record, const std::function<bool(const QString &)> &isFinishedDownload);
    QString freePartName(const DownloadTask &task) const;
    void save();

    QString m_filePath;
    QHash<QString, DownloadRecord> m_records;
    QList<QString> m_legacy; // ids of records whose partial file is still "<name>.part"
    std::shared_ptr<std::atomic_int> m_generation = std::make_shared<std::atomic_int>(0);
    SerialThread m_writer { QStringLiteral("download records") };
};
