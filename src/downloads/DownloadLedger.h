#pragma once

#include "data/local/DownloadDatabase.h"
#include "downloads/DownloadStatus.h"
#include "downloads/SerialThread.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <memory>

class DownloadEngine;

// The one writer of the download store, alive for the whole run: it records every report of
// the engine whether or not a screen shows the download, so a download that finishes in the
// background is stored as complete and not fetched again. A late report never moves a row out
// of complete or canceled.
//
// The rows live in memory, read once from the store; every write runs on the store's own
// thread, so a slow disk never holds the event loop. Status changes, new and deleted rows are
// written (and synced) at once; progress is kept in memory and written in one transaction at
// most once per `progressInterval`, and whatever is pending when the ledger goes.
class DownloadLedger : public QObject
{
    Q_OBJECT

public:
    DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine, QObject *parent = nullptr);
    DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine,
        std::chrono::milliseconds progressInterval, QObject *parent = nullptr);
    ~DownloadLedger() override;

    // Why the store could not be opened or written last, worded for the user; empty when all
    // went well.
    QString error();
    bool isOpen();
    // The store opened for reading only: nothing can be recorded.
    bool isReadOnly();

    QList<DownloadRow> rows();
    bool add(const QString &url, const QString &filename);
    bool markComplete(const QString &filename);
    bool remove(const QString &filename);
    // Whether the store lists `filename` as complete.
    bool isComplete(const QString &filename);
    // Writes pending progress now and waits until every write so far has run.
    void sync();

signals:
    // A write failed (the message is worded for the user); once per failure in a row.
    void failed(const QString &message);

private:
    void load();
    void recordStatus(const QString &filename, DownloadStatus status, double progress);
    void recordProgress(const QString &filename, double progress);
    bool setRow(const QString &filename, DownloadStatus status, double progress);
    void flushProgress();
    // Runs `write` on the store's thread and reports its outcome back here.
    void post(std::function<bool(DownloadDatabase &)> write);
    void settle(bool ok, const QString &message);

    std::unique_ptr<DownloadDatabase> m_database; // used on m_thread only
    SerialThread m_thread { QStringLiteral("download store") };
    // What the first load found; read here only after load() has waited for it.
    struct Loaded
    {
        bool open = false;
        bool readOnly = false;
        QString error;
        QList<DownloadRow> rows;
    };
    Loaded m_loadedOnThread;
    bool m_loaded = false;
    bool m_open = false;
    bool m_readOnly = false;
    QString m_error;
    QList<DownloadRow> m_rows; // newest first, as the store holds them
    QSet<QString> m_pendingProgress; // rows whose progress is not written yet
    QTimer m_flushTimer;
};
