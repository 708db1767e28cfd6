#pragma once

#include "downloads/DownloadTask.h"

#include <QHash>
#include <optional>

// The engine's task records in one JSON file, so that a new run (or a new engine after a
// crash) continues a partial file instead of fetching it again. Written whenever a record
// changes; a missing or unreadable file reads as no records.
class DownloadTaskRecords
{
public:
    explicit DownloadTaskRecords(QString filePath);

    std::optional<DownloadRecord> find(const QString &id) const;
    void put(const DownloadRecord &record);
    void remove(const QString &id);

private:
    void load();
    void save() const;

    QString m_filePath;
    QHash<QString, DownloadRecord> m_records;
};
