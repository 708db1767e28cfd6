#pragma once

#include "downloads/DownloadStatus.h"
#include "downloads/DownloadTask.h"
#include "downloads/DownloadTaskRecords.h"
#include "downloads/DownloadTransfer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The background download component: one per run, so transfers go on while no screen shows
// them. Tasks are known by id; at most `maxConcurrent` transfer at once and the others wait as
// enqueued. Enqueue and resume are idempotent per id, and one file (finished or partial)
// belongs to one task: a task whose file another task holds is refused when it is enqueued and
// fails when it would start, so one file never has two writers.
// Reports: every status change, and progress at most once per `progressInterval` per task
// (and once more as a transfer ends).
class DownloadEngine : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        int maxConcurrent = 3;
        std::chrono::milliseconds progressInterval { 250 };
        DownloadTransfer::Options transfer;
    };

    // The engine's own records of its tasks live in the file at `recordsPath`.
    explicit DownloadEngine(const QString &recordsPath, QObject *parent = nullptr);
    DownloadEngine(const QString &recordsPath, Options options, QObject *parent = nullptr);
    ~DownloadEngine() override;

    static QString defaultRecordsPath();

    // Accepted unless refusal() gives a reason. A task already waiting or running stays as it is.
    bool enqueue(const DownloadTask &task);
    // Why enqueue() would refuse the task (no id, not an http(s) link, a file name that is not
    // a plain safe name, a relative folder, a file another task holds); empty when it would not.
    QString refusal(const DownloadTask &task) const;
    // Continues a task this engine or an earlier run knows, from its partial file where the
    // record allows; false when the task is unknown (the caller enqueues it afresh).
    bool resume(const QString &id);
    void pause(const QString &id);
    // Stops the tasks and removes their partial files and records.
    void cancel(const QStringList &ids);

    std::optional<DownloadRecord> record(const QString &id) const;
    // The task's partial file; empty when it has none.
    QString partialPath(const QString &id) const;
    // Moves the partial files that records of earlier versions kept beside the finished files
    // into the partial folder, once; `isFinishedDownload(path)` names files the store knows
    // as finished downloads, which are never taken for partial files. Runs by itself (with no
    // such knowledge) before the first enqueue, resume or cancel.
    void adoptLegacyPartials(const std::function<bool(const QString &path)> &isFinishedDownload);
    // The status of a task this run has seen.
    std::optional<DownloadStatus> status(const QString &id) const;
    int runningCount() const { return m_running; }

signals:
    void statusChanged(const QString &id, DownloadStatus status, const QString &message);
    // fraction in [0, 1]; expectedSize -1 while the server has not said.
    void progressChanged(const QString &id, double fraction, qint64 expectedSize, qint64 receivedBytes);

private:
    struct Job
    {
        DownloadTask task;
        DownloadStatus status = DownloadStatus::Enqueued;
        std::unique_ptr<DownloadTransfer> transfer;
        QElapsedTimer sinceProgress;
    };

    void setStatus(Job &job, DownloadStatus status, const QString &message = {});
    void startWaiting();
    void startTransfer(Job &job);
    // Why the task cannot start now: its file is held by another task or already exists.
    QString startConflict(const DownloadRecord &record) const;
    void stopTransfer(Job &job);
    void reportProgress(Job &job, qint64 received, qint64 expected, bool force);
    void transferFinished(const QString &id, DownloadTransfer::Outcome outcome, const QString &message);

    Options m_options;
    QNetworkAccessManager m_network;
    DownloadTaskRecords m_records;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    QStringList m_waiting;
    int m_running = 0;
};
