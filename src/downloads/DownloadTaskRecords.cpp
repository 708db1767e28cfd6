#include "downloads/DownloadTaskRecords.h"

#include "base/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

DownloadTaskRecords::DownloadTaskRecords(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

std::optional<DownloadRecord> DownloadTaskRecords::find(const QString &id) const
{
    const auto it = m_records.constFind(id);
    if (it == m_records.cend())
        return std::nullopt;
    return *it;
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
        r.expectedSize = qint64(o.value(QLatin1String("expectedSize")).toDouble(-1));
        r.etag = o.value(QLatin1String("etag")).toString().toUtf8();
        r.lastModified = o.value(QLatin1String("lastModified")).toString().toUtf8();
        if (!r.task.id.isEmpty())
            m_records.insert(r.task.id, r);
    }
}

void DownloadTaskRecords::save() const
{
    QJsonArray list;
    for (const DownloadRecord &r : m_records) {
        list.append(QJsonObject {
            { QStringLiteral("id"), r.task.id },
            { QStringLiteral("url"), r.task.url.toString(QUrl::FullyEncoded) },
            { QStringLiteral("directory"), r.task.directory },
            { QStringLiteral("fileName"), r.task.fileName },
            { QStringLiteral("expectedSize"), double(r.expectedSize) },
            { QStringLiteral("etag"), QString::fromUtf8(r.etag) },
            { QStringLiteral("lastModified"), QString::fromUtf8(r.lastModified) },
        });
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(list).toJson(QJsonDocument::Compact)) < 0
        || !file.commit())
        qCWarning(lcDownloads) << "could not save the download records:" << file.errorString();
}
