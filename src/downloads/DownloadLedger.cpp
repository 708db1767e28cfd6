/*
 * Mirrors the download store in memory and keeps the two in step as the engine reports. The
 * constructor queues the first read on the store's thread, and the getters go through load(),
 * which waits for that read once and takes over its result. Changes are applied to m_rows first
 * and then handed to post(), whose outcome comes back to settle() through the event loop. Progress
 * takes a slower path: it gathers in m_pendingProgress until the timer, sync() or the destructor
 * calls flushProgress().
 */
#include "downloads/DownloadLedger.h"

#include "base/Logging.h"
#include "downloads/DownloadEngine.h"

#include <QDateTime>

DownloadLedger::DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine, QObject *parent)
    : DownloadLedger(std::move(database), engine, std::chrono::seconds(1), parent)
{ }

DownloadLedger::DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine,
    std::chrono::milliseconds progressInterval, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database))
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(progressInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &DownloadLedger::flushProgress);
    // The -1 stands for "no progress given", so recordStatus keeps the fraction the row already
    // has.
    connect(&engine, &DownloadEngine::statusChanged, this,
        [this](const QString &id, DownloadStatus status, const QString &) { recordStatus(id, status, -1); });
    connect(&engine, &DownloadEngine::progressChanged, this,
        [this](const QString &id, double fraction, qint64, qint64) { recordProgress(id, fraction); });
    // The first read starts now, so the manager rarely waits for it.
    m_thread.post([this] {
        Loaded &loaded = m_loadedOnThread;
        loaded.open = m_database->open();
        loaded.readOnly = m_database->isReadOnly();
        if (loaded.open)
            loaded.rows = m_database->getAll();
        loaded.error = m_database->lastError();
    });
}

DownloadLedger::~DownloadLedger()
{
    // The order matters: the last progress is queued first, and the run that destroys the database
    // waits behind it, so that write still has a database and the tasks that captured this are
    // done before the object goes.
    flushProgress();
    m_thread.run([this] { m_database.reset(); });
}

void DownloadLedger::load()
{
    if (m_loaded)
        return;
    // The empty task runs behind the read queued by the constructor, so once it returns
    // m_loadedOnThread is complete and can be moved from.
    m_thread.run([] {});
    m_loaded = true;
    m_open = m_loadedOnThread.open;
    m_readOnly = m_loadedOnThread.readOnly;
    m_error = m_loadedOnThread.error;
    m_rows = std::move(m_loadedOnThread.rows);
    if (!m_error.isEmpty())
        qCWarning(lcDownloads).noquote() << "download store:" << m_error;
}

QString DownloadLedger::error()
{
    load();
    return m_error;
}

bool DownloadLedger::isOpen()
{
    load();
    return m_open;
}

bool DownloadLedger::isReadOnly()
{
    load();
    return m_readOnly;
}

QList<DownloadRow> DownloadLedger::rows()
{
    load();
    return m_rows;
}

bool DownloadLedger::isComplete(const QString &filename)
{
    load();
    for (const DownloadRow &row : std::as_const(m_rows)) {
        if (row.filename == filename && DownloadStatuses::fromWord(row.status) == DownloadStatus::Complete)
            return true;
    }
    return false;
}

bool DownloadLedger::add(const QString &url, const QString &filename)
{
    load();
    if (!m_open)
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_rows.prepend({ url, filename, 0.0, QStringLiteral("pending"), now });
    post([url, filename, now](DownloadDatabase &db) { return db.insert(url, filename, now); });
    return true;
}

// The result tells whether the store is open, not whether the name was found; an unlisted name
// writes nothing.
bool DownloadLedger::markComplete(const QString &filename)
{
    load();
    if (!setRow(filename, DownloadStatus::Complete, 1.0))
        return m_open;
    m_pendingProgress.remove(filename);
    post([filename](DownloadDatabase &db) {
        return db.update(filename, DownloadStatuses::word(DownloadStatus::Complete), 1.0);
    });
    return m_open;
}

// True means the deletion was queued; a failure in the store arrives later through failed().
bool DownloadLedger::remove(const QString &filename)
{
    load();
    if (!m_open)
        return false;
    m_rows.removeIf([&](const DownloadRow &row) { return row.filename == filename; });
    m_pendingProgress.remove(filename);
    post([filename](DownloadDatabase &db) { return db.remove(filename); });
    return true;
}

bool DownloadLedger::setRow(const QString &filename, DownloadStatus status, double progress)
{
    bool found = false;
    for (DownloadRow &row : m_rows) {
        if (row.filename != filename)
            continue;
        found = true;
        row.status = DownloadStatuses::word(status);
        row.progress = progress;
    }
    return found;
}

void DownloadLedger::recordStatus(const QString &filename, DownloadStatus status, double progress)
{
    load();
    const auto row
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const DownloadRow &r) { return r.filename == filename; });
    // Not a download the store lists (deleted, or never recorded), or one that is over.
    if (row == m_rows.cend() || DownloadStatuses::isFinal(DownloadStatuses::fromWord(row->status)))
        return;
    // Worked out before setRow, which may detach m_rows from a copy handed out by rows() and leave
    // the iterator on the old data. A pause reported with -1 on a row at 0.4 stores 0.4; Complete
    // stores 1.0 whatever came with it.
    const double value = status == DownloadStatus::Complete ? 1.0 : progress >= 0 ? progress : row->progress;
    setRow(filename, status, value);
    m_pendingProgress.remove(filename);
    post([filename, word = DownloadStatuses::word(status), value](
             DownloadDatabase &db) { return db.update(filename, word, value); });
}

void DownloadLedger::recordProgress(const QString &filename, double progress)
{
    load();
    const auto row
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const DownloadRow &r) { return r.filename == filename; });
    if (row == m_rows.cend() || DownloadStatuses::isFinal(DownloadStatuses::fromWord(row->status)))
        return;
    setRow(filename, DownloadStatus::Running, progress);
    m_pendingProgress.insert(filename);
    // A running timer is not restarted, so steady reports cannot put the write off. With a
    // one-second interval, reports at 0, 0.3 and 0.9 s give one write at 1 s, holding the last
    // fraction.
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void DownloadLedger::flushProgress()
{
    m_flushTimer.stop();
    if (m_pendingProgress.isEmpty())
        return;
    QList<DownloadRowChange> changes;
    for (const DownloadRow &row : std::as_const(m_rows)) {
        if (m_pendingProgress.contains(row.filename))
            changes.append({ row.filename, row.status, row.progress });
    }
    m_pendingProgress.clear();
    post([changes](DownloadDatabase &db) { return db.updateAll(changes); });
}

void DownloadLedger::sync()
{
    flushProgress();
    m_thread.run([] {});
}

void DownloadLedger::post(std::function<bool(DownloadDatabase &)> write)
{
    if (!m_open)
        return;
    // The outcome is queued back to the ledger's own thread, since m_error and the signal belong
    // there.
    m_thread.post([this, write = std::move(write)] {
        const bool ok = write(*m_database);
        const QString message = ok ? QString() : m_database->lastError();
        QMetaObject::invokeMethod(
            this, [this, ok, message] { settle(ok, message); }, Qt::QueuedConnection);
    });
}

void DownloadLedger::settle(bool ok, const QString &message)
{
    if (ok) {
        if (!m_readOnly)
            m_error.clear();
        return;
    }
    // A repeated message stays quiet. A success in between clears m_error, so the same failure is
    // then announced again; a read-only store keeps its message.
    if (message == m_error)
        return;
    m_error = message;
    qCWarning(lcDownloads).noquote() << "download store:" << message;
    emit failed(message);
}
