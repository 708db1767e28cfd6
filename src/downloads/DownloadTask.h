#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the engine downloads: `url` into `fileName` directly inside `directory` (absolute).
// `id` names the task in every call and report.
struct DownloadTask
{
    QString id;
    QUrl url;
    QString directory;
    QString fileName;

    QString filePath() const { return directory + QLatin1Char('/') + fileName; }
    QString partPath() const { return filePath() + QStringLiteral(".part"); }
    bool operator==(const DownloadTask &) const = default;
};

// The engine's own record of a task, kept across runs: the size the server announced and the
// validators that let a later request continue the partial file only if the file is unchanged.
struct DownloadRecord
{
    DownloadTask task;
    qint64 expectedSize = -1; // -1 while no size is known
    QByteArray etag;
    QByteArray lastModified;

    bool canContinue() const { return expectedSize > 0 && (!etag.isEmpty() || !lastModified.isEmpty()); }
};
