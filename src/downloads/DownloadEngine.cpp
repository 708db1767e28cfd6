/*
 * Runs a queue of downloads over one network manager. enqueue() files a job under its id and puts
 * it in the waiting list; startWaiting() turns waiting jobs into transfers while m_running is
 * below the limit, and a pause, cancel or finish calls it again to fill the freed place. Transfers
 * send their changed records back to be stored, which lets resume() continue a task from an
 * earlier run. m_running counts the jobs that hold a transfer, so the pointer and the counter must
 * change together.
 */
#include "downloads/DownloadEngine.h"

#include "downloads/DownloadFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

DownloadEngine::DownloadEngine(const QString &recordsPath, QObject *parent)
    : DownloadEngine(recordsPath, Options(), parent)
{ }

DownloadEngine::DownloadEngine(const QString &recordsPath, Options options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_records(recordsPath)
{
    m_network.setAutoDeleteReplies(false);
}

DownloadEngine::~DownloadEngine()
{
    // Transfers go while all members are alive, since a signal sent as one is torn down would
    // still reach the handlers that use m_records and m_jobs.
    for (const auto &job : std::as_const(m_jobs))
        job->transfer.reset();
}

QString DownloadEngine::defaultRecordsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("download_tasks.json"));
}

QString DownloadEngine::refusal(const DownloadTask &task) const
{
    const QString scheme = task.url.scheme();
    if (task.id.isEmpty() || !task.url.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("This link cannot be downloaded.");
    if (!DownloadFileName::isSafe(task.fileName) || !QDir::isAbsolutePath(task.directory))
        return QStringLiteral("This file name cannot be used.");
    if (const auto other = m_records.claimant(task.filePath(), task.id))
        return QStringLiteral("Another download (%1) is already saving to %2.").arg(*other, task.fileName);
    return {};
}

bool DownloadEngine::enqueue(const DownloadTask &task)
{
    m_records.adoptLegacyPartials({});
    if (!refusal(task).isEmpty())
        return false;

    // operator[] inserts a null pointer for a new id, which is filled below before anything looks
    // it up; other methods dereference entries without a null check. Refusal comes first so that a
    // refused id leaves no empty entry.
    std::shared_ptr<Job> &slot = m_jobs[task.id];
    if (slot && (slot->status == DownloadStatus::Enqueued || slot->status == DownloadStatus::Running)) {
        return true;
    }
    if (!slot)
        slot = std::make_shared<Job>();
    slot->task = task;

    // A record of the same task (an earlier run, a pause) lets the transfer continue its file;
    // a task that changed starts with a new partial file, and its old one goes.
    const auto known = m_records.find(task.id);
    if (!known || !(known->task == task)) {
        if (known && !known->partName.isEmpty())
            QFile::remove(known->partPath());
        m_records.create(task);
    }

    m_waiting.removeAll(task.id);
    m_waiting.append(task.id);
    setStatus(*slot, DownloadStatus::Enqueued);
    // Started on the next turn, so a caller sees "enqueued" before "running".
    QTimer::singleShot(0, this, &DownloadEngine::startWaiting);
    return true;
}

bool DownloadEngine::resume(const QString &id)
{
    m_records.adoptLegacyPartials({});
    if (const auto it = m_jobs.constFind(id); it != m_jobs.cend())
        return enqueue((*it)->task);
    const auto known = m_records.find(id);
    return known && enqueue(known->task);
}

void DownloadEngine::pause(const QString &id)
{
    const auto it = m_jobs.constFind(id);
    if (it == m_jobs.cend())
        return;
    Job &job = **it;
    if (job.status != DownloadStatus::Enqueued && job.status != DownloadStatus::Running)
        return;
    // Does nothing for a job that is still waiting. This method leaves the record and the partial
    // file in place for resume().
    stopTransfer(job);
    m_waiting.removeAll(id);
    setStatus(job, DownloadStatus::Paused);
    startWaiting();
}

void DownloadEngine::cancel(const QStringList &ids)
{
    m_records.adoptLegacyPartials({});
    for (const QString &id : ids) {
        const auto known = m_records.find(id);
        const auto it = m_jobs.constFind(id);
        if (it == m_jobs.cend() && !known)
            continue;
        const DownloadTask task = it != m_jobs.cend() ? (*it)->task : known->task;
        if (it != m_jobs.cend())
            stopTransfer(**it);
        m_waiting.removeAll(id);
        if (known && !known->partName.isEmpty())
            QFile::remove(known->partPath());
        // rmdir() removes only an empty folder, so partial files of other tasks keep it in place.
        QDir().rmdir(task.partialFolder());
        m_records.remove(id);
        // Inserting may rehash m_jobs, so `it` must not be used from here on. A task known only
        // from its record gets a job here so that status() can answer Canceled.
        std::shared_ptr<Job> &job = m_jobs[id];
        if (!job) {
            job = std::make_shared<Job>();
            job->task = task;
        }
        setStatus(*job, DownloadStatus::Canceled);
    }
    // Waits until the whole list is handled: with a limit of 3, restarting right after canceling
    // running A could start waiting D just before D is canceled too.
    startWaiting();
}

std::optional<DownloadRecord> DownloadEngine::record(const QString &id) const
{
    return m_records.find(id);
}

QString DownloadEngine::partialPath(const QString &id) const
{
    const auto known = m_records.find(id);
    return known && !known->partName.isEmpty() ? known->partPath() : QString();
}

void DownloadEngine::adoptLegacyPartials(const std::function<bool(const QString &)> &isFinishedDownload)
{
    m_records.adoptLegacyPartials(isFinishedDownload);
}

std::optional<DownloadStatus> DownloadEngine::status(const QString &id) const
{
    const auto it = m_jobs.constFind(id);
    if (it == m_jobs.cend())
        return std::nullopt;
    return (*it)->status;
}

// Connected code may run inside the emit and call back into the engine, so counters and pointers
// have to be settled before this call. The Job reference stays valid even if m_jobs grows, because
// jobs are held by shared pointer and are not erased.
void DownloadEngine::setStatus(Job &job, DownloadStatus status, const QString &message)
{
    job.status = status;
    emit statusChanged(job.task.id, status, message);
}

void DownloadEngine::startWaiting()
{
    while (m_running < m_options.maxConcurrent && !m_waiting.isEmpty()) {
        const QString id = m_waiting.takeFirst();
        const auto it = m_jobs.constFind(id);
        if (it != m_jobs.cend() && (*it)->status == DownloadStatus::Enqueued)
            startTransfer(**it);
    }
}

QString DownloadEngine::startConflict(const DownloadRecord &record) const
{
    const QString id = record.task.id;
    if (const auto other = m_records.claimant(record.task.filePath(), id))
        return QStringLiteral("Another download (%1) is already saving to %2.").arg(*other, record.task.fileName);
    if (const auto other = m_records.claimant(record.partPath(), id))
        return QStringLiteral("Another download (%1) is using the partial file of %2.")
            .arg(*other, record.task.fileName);
    // Checked here and not in refusal(), so a task is accepted while its final name is taken and
    // fails when its turn comes.
    if (QFileInfo::exists(record.task.filePath()))
        return QStringLiteral("A file named %1 is already in the folder; the download is kept until it is moved away.")
            .arg(record.task.fileName);
    return {};
}

void DownloadEngine::startTransfer(Job &job)
{
    const QString id = job.task.id;
    const auto known = m_records.find(id);
    const DownloadRecord record = known && !known->partName.isEmpty() ? *known : m_records.create(job.task);
    // Returns before m_running is raised, so a conflict uses no place and startWaiting() goes on
    // to the next id.
    if (const QString conflict = startConflict(record); !conflict.isEmpty()) {
        setStatus(job, DownloadStatus::Failed, conflict);
        return;
    }
    job.transfer = std::make_unique<DownloadTransfer>(m_network, record, m_options.transfer);
    DownloadTransfer *transfer = job.transfer.get();
    connect(transfer, &DownloadTransfer::recordChanged, this,
        [this](const DownloadRecord &changed) { m_records.put(changed); });
    connect(transfer, &DownloadTransfer::progressed, this, [this, id](qint64 received, qint64 expected) {
        if (const auto it = m_jobs.constFind(id); it != m_jobs.cend())
            reportProgress(**it, received, expected, false);
    });
    connect(transfer, &DownloadTransfer::finished, this,
        [this, id](DownloadTransfer::Outcome outcome, const QString &message) {
            // The transfer may still be inside its own call: let it return before it goes.
            QTimer::singleShot(0, this, [this, id, outcome, message] { transferFinished(id, outcome, message); });
        });
    ++m_running;
    // An invalid timer lets the first progress report through at once.
    job.sinceProgress.invalidate();
    setStatus(job, DownloadStatus::Running);
    transfer->start();
}

void DownloadEngine::stopTransfer(Job &job)
{
    if (!job.transfer)
        return;
    // Aborting before disconnecting lets a record change sent during the abort still be stored. A
    // finish sent then is deferred, and transferFinished() ignores it while the pointer is null.
    job.transfer->abort();
    job.transfer->disconnect(this);
    // Deleted later because the call may come from a handler of this transfer's own progress
    // signal.
    job.transfer.release()->deleteLater();
    --m_running;
}

void DownloadEngine::reportProgress(Job &job, qint64 received, qint64 expected, bool force)
{
    const auto interval = m_options.progressInterval.count();
    // With the default 250 ms, of unforced reports at 0, 100 and 260 ms the second is dropped.
    if (!force && job.sinceProgress.isValid() && job.sinceProgress.elapsed() < interval)
        return;
    job.sinceProgress.start();
    // 50 of 200 bytes gives 0.25, 250 of 200 is held at 1.0, and an unknown size gives 0.0 with -1
    // as the expected size.
    const double fraction = expected > 0 ? qBound(0.0, double(received) / double(expected), 1.0) : 0.0;
    emit progressChanged(job.task.id, fraction, expected > 0 ? expected : -1, received);
}

void DownloadEngine::transferFinished(const QString &id, DownloadTransfer::Outcome outcome, const QString &message)
{
    const auto it = m_jobs.constFind(id);
    // A pause or cancel between the finish signal and this deferred call has already released the
    // transfer and lowered m_running.
    if (it == m_jobs.cend() || !(*it)->transfer)
        return;
    Job &job = **it;
    const qint64 received = job.transfer->receivedBytes();
    const qint64 expected = job.transfer->record().expectedSize;
    job.transfer.reset();
    --m_running;
    switch (outcome) {
    case DownloadTransfer::Outcome::Complete:
        // Without a known size the received count serves as the total, so 700 bytes end as 700 of
        // 700, fraction 1.0.
        reportProgress(job, received, expected > 0 ? expected : received, true);
        m_records.remove(id);
        QDir().rmdir(job.task.partialFolder()); // only when no other partial file is in it
        setStatus(job, DownloadStatus::Complete);
        break;
    case DownloadTransfer::Outcome::NotFound:
        setStatus(job, DownloadStatus::NotFound, message);
        break;
    case DownloadTransfer::Outcome::Failed:
        reportProgress(job, received, expected, true);
        setStatus(job, DownloadStatus::Failed, message);
        break;
    }
    startWaiting();
}
