/*
 * Keeps the task records in a hash by task id and mirrors the whole hash to one JSON file after a
 * change. The constructor loads that file and notes the records without a partial file name;
 * adoptLegacyPartials() has to name those before their partPath() is of use. A change is in memory
 * at once, while its write waits on the writer thread, so the file can lag behind the hash.
 */
#include "downloads/DownloadTaskRecords.h"

#include "base/Logging.h"
#include "downloads/DownloadFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QString samePath(const QString &path)
{
    // The comparison is textual: "/d//a/../b" equals "/d/b", but symbolic links are not resolved.
    return QDir::cleanPath(path);
}

} // namespace

DownloadTaskRecords::DownloadTaskRecords(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

// m_writer is declared last and so destroyed first: its destructor waits for the queued saves, so
// the newest one still reaches the disk.
DownloadTaskRecords::~DownloadTaskRecords() = default;

std::optional<DownloadRecord> DownloadTaskRecords::find(const QString &id) const
{
    const auto it = m_records.constFind(id);
    if (it == m_records.cend())
        return std::nullopt;
    return *it;
}

DownloadRecord DownloadTaskRecords::create(const DownloadTask &task)
{
    // With no size and no validators, canContinue() is false until a transfer has reported some
    // through put().
    DownloadRecord record { task, freePartName(task), -1, {}, {} };
    put(record);
    return record;
}

void DownloadTaskRecords::put(const DownloadRecord &record)
{
    m_records.insert(record.task.id, record);
    save();
}

void DownloadTaskRecords::remove(const QString &id)
{
    if (m_records.remove(id) > 0)
        save();
}

std::optional<QString> DownloadTaskRecords::claimant(const QString &path, const QString &exceptId) const
{
    const QString wanted = samePath(path);
    for (const DownloadRecord &r : m_records) {
        if (r.task.id == exceptId)
            continue;
        // Without a partial name, partPath() would be the partial folder itself, so such a record
        // claims only its finished path.
        if (samePath(r.task.filePath()) == wanted || (!r.partName.isEmpty() && samePath(r.partPath()) == wanted))
            return r.task.id;
    }
    return std::nullopt;
}

QString DownloadTaskRecords::freePartName(const DownloadTask &task) const
{
    // "<name>.part" when free; else a number before ".part", the name cut to leave room.
    const QString plain = task.fileName + QStringLiteral(".part");
    for (int n = 1;; ++n) {
        // The 12 bytes held back fit a number of up to six digits: ".2.part" takes 7 bytes,
        // ".999999.part" all 12.
        const QString name = n == 1 ? plain
                                    : DownloadFileName::cutToBytes(task.fileName, DownloadFileName::maxBytes - 12)
                + QStringLiteral(".%1.part").arg(n);
        const QString path = task.partialFolder() + QLatin1Char('/') + name;
        // A record can own a name before its file exists, so the disk alone cannot show that a
        // name is free. The task's own record is skipped, yet a file already on disk counts as
        // taken even if it is this task's.
        if (!QFileInfo::exists(path) && !claimant(path, task.id))
            return name;
    }
}

void DownloadTaskRecords::load()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        DownloadRecord r;
        r.task.id = o.value(QLatin1String("id")).toString();
        r.task.url = QUrl(o.value(QLatin1String("url")).toString());
        r.task.directory = o.value(QLatin1String("directory")).toString();
        r.task.fileName = o.value(QLatin1String("fileName")).toString();
        r.partName = o.value(QLatin1String("partName")).toString();
        // The size travels as a JSON double, exact for whole numbers up to 2^53; a missing field
        // reads as -1, unknown.
        r.expectedSize = qint64(o.value(QLatin1String("expectedSize")).toDouble(-1));
        r.etag = o.value(QLatin1String("etag")).toString().toUtf8();
        r.lastModified = o.value(QLatin1String("lastModified")).toString().toUtf8();
        if (r.task.id.isEmpty())
            continue;
        if (r.partName.isEmpty())
            m_legacy.append(r.task.id);
        m_records.insert(r.task.id, r);
    }
}

void DownloadTaskRecords::adoptLegacyPartials(const std::function<bool(const QString &)> &isFinishedDownload)
{
    if (m_legacy.isEmpty())
        return;
    // Emptying the list here makes a second call return early.
    const QList<QString> ids = std::exchange(m_legacy, {});
    for (const QString &id : ids) {
        DownloadRecord record = m_records.value(id);
        adoptLegacyPartial(record, isFinishedDownload);
        // Stored before the next id is handled, so that freePartName() and claimant() see the name
        // just taken and two tasks cannot get the same one.
        m_records.insert(id, record);
    }
    save();
}

void DownloadTaskRecords::adoptLegacyPartial(
    DownloadRecord &record, const std::function<bool(const QString &)> &isFinishedDownload)
{
    const QString old = record.task.filePath() + QStringLiteral(".part");
    // The new name is set before ownership is judged, because the record needs one whether the old
    // file is moved or left.
    record.partName = freePartName(record.task);
    const QFileInfo oldFile(old);
    // "<name>.part" may also be the finished file of a download of that name. It is this
    // task's partial file only if the task had started (it knows a validator), the file is no
    // longer than the task's file, no other task has that name and the store does not list it
    // as finished.
    const bool ours = oldFile.isFile() && record.canContinue()
        && (record.expectedSize < 0 || oldFile.size() <= record.expectedSize) && !claimant(old, record.task.id)
        && !(isFinishedDownload && isFinishedDownload(old));
    if (!ours) {
        if (oldFile.exists())
            qCInfo(lcDownloads).noquote()
                << "download" << record.task.id << "starts afresh: its old partial file may belong to another download";
        // Clearing the validators makes canContinue() false, so the transfer requests the file
        // from byte 0.
        record.expectedSize = -1;
        record.etag.clear();
        record.lastModified.clear();
        return;
    }
    // A failed move leaves the old file in place; the record must then forget its size and
    // validators, as no bytes stand behind them under the new name.
    if (!QDir().mkpath(record.task.partialFolder()) || !QFile::rename(old, record.partPath())) {
        qCWarning(lcDownloads).noquote() << "could not move the partial file of" << record.task.id << "into"
                                         << record.task.partialFolder();
        record.expectedSize = -1;
        record.etag.clear();
        record.lastModified.clear();
    }
}

void DownloadTaskRecords::save()
{
    QJsonArray list;
    for (const DownloadRecord &r : std::as_const(m_records)) {
        list.append(QJsonObject {
            { QStringLiteral("id"), r.task.id },
            { QStringLiteral("url"), r.task.url.toString(QUrl::FullyEncoded) },
            { QStringLiteral("directory"), r.task.directory },
            { QStringLiteral("fileName"), r.task.fileName },
            { QStringLiteral("partName"), r.partName },
            { QStringLiteral("expectedSize"), double(r.expectedSize) },
            { QStringLiteral("etag"), QString::fromUtf8(r.etag) },
            { QStringLiteral("lastModified"), QString::fromUtf8(r.lastModified) },
        });
    }
    // The save (an fsync) runs off the caller's thread; of saves still waiting, only the
    // newest writes.
    const int generation = ++*m_generation;
    // The job owns copies of the path and bytes and shares the counter, so it reads no member from
    // the writer thread.
    m_writer.post([latest = m_generation, generation, path = m_filePath,
                      bytes = QJsonDocument(list).toJson(QJsonDocument::Compact)] {
        // If saves 5, 6 and 7 wait while 4 is being written, 5 and 6 return here and 7 writes.
        // Nothing is lost, since each save carries the full list.
        if (*latest != generation)
            return;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile replaces the target only on commit, so an interrupted write leaves the
        // previous records whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
            qCWarning(lcDownloads) << "could not save the download records:" << file.errorString();
    });
}
