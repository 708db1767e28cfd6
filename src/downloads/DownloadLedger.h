#pragma once

#include "data/local/DownloadDatabase.h"
#include "downloads/DownloadStatus.h"

#include <QHash>
#include <QObject>
#include <memory>

class DownloadEngine;

// The one writer of the download store, alive for the whole run: it records every report of
// the engine whether or not a screen shows the download, so a download that finishes in the
// background is stored as complete and not fetched again. A late report never moves a row out
// of complete or canceled.
class DownloadLedger : public QObject
{
    Q_OBJECT

public:
    DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine, QObject *parent = nullptr);
    ~DownloadLedger() override;

    // Why the store could not be opened or written last; empty when all went well.
    QString error() const { return m_database->lastError(); }
    bool isOpen() { return m_database->open(); }

    QList<DownloadRow> rows();
    bool add(const QString &url, const QString &filename);
    bool markComplete(const QString &filename);
    bool remove(const QString &filename);

private:
    void write(const QString &filename, DownloadStatus status, double progress);
    bool isFinal(const QString &filename);

    std::unique_ptr<DownloadDatabase> m_database;
    struct Known
    {
        DownloadStatus status = DownloadStatus::Paused;
        double progress = 0.0;
    };
    QHash<QString, Known> m_known; // what the store holds, by file name
    bool m_loaded = false;
};
