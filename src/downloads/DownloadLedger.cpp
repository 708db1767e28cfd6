#include "downloads/DownloadLedger.h"

#include "base/Logging.h"
#include "downloads/DownloadEngine.h"

DownloadLedger::DownloadLedger(std::unique_ptr<DownloadDatabase> database, DownloadEngine &engine, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database))
{
    connect(&engine, &DownloadEngine::statusChanged, this,
        [this](const QString &id, DownloadStatus status, const QString &) {
            write(id, status, status == DownloadStatus::Complete ? 1.0 : m_known.value(id).progress);
        });
    connect(&engine, &DownloadEngine::progressChanged, this,
        [this](const QString &id, double fraction, qint64, qint64) { write(id, DownloadStatus::Running, fraction); });
}

DownloadLedger::~DownloadLedger() = default;

QList<DownloadRow> DownloadLedger::rows()
{
    QList<DownloadRow> all = m_database->getAll();
    if (!m_loaded && m_database->isOpen()) {
        m_loaded = true;
        for (const DownloadRow &row : std::as_const(all))
            m_known.insert(row.filename, { DownloadStatuses::fromWord(row.status), row.progress });
    }
    return all;
}

bool DownloadLedger::isFinal(const QString &filename)
{
    if (!m_loaded)
        rows();
    const auto it = m_known.constFind(filename);
    return it != m_known.cend() && DownloadStatuses::isFinal(it->status);
}

bool DownloadLedger::add(const QString &url, const QString &filename)
{
    if (!m_database->insert(url, filename))
        return false;
    m_known.insert(filename, { DownloadStatus::Paused, 0.0 });
    return true;
}

bool DownloadLedger::markComplete(const QString &filename)
{
    m_known.insert(filename, { DownloadStatus::Complete, 1.0 });
    return m_database->update(filename, DownloadStatuses::word(DownloadStatus::Complete), 1.0);
}

bool DownloadLedger::remove(const QString &filename)
{
    m_known.remove(filename);
    return m_database->remove(filename);
}

void DownloadLedger::write(const QString &filename, DownloadStatus status, double progress)
{
    if (isFinal(filename))
        return;
    if (!m_known.contains(filename))
        return; // not a download the store lists (deleted, or never recorded)
    m_known.insert(filename, { status, progress });
    if (!m_database->update(filename, DownloadStatuses::word(status), progress))
        qCWarning(lcDownloads).noquote() << "could not record a download's progress:" << m_database->lastError();
}
