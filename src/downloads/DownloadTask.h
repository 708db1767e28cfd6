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
    // Partial files live in a hidden folder of their own, so no partial file ever takes a
    // name a finished download may have (a download may itself be called "X.part").
    QString partialFolder() const { return directory + QStringLiteral("/.incomplete"); }
    bool operator==(const DownloadTask &) const = default;
};

// The engine's own record of a task, kept across runs: its partial file, the size the server
// announced and the validators that let a later request continue the partial file only if
// the file is unchanged.
struct DownloadRecord
{
    DownloadTask task;
    QString partName; // the partial file's name inside the task's partial folder
    qint64 expectedSize = -1; // -1 while no size is known
    QByteArray etag;
    QByteArray lastModified;

    QString partPath() const { return task.partialFolder() + QLatin1Char('/') + partName; }
    // What If-Range carries: the ETag, else Last-Modified. A weak ETag never matches a range.
    QByteArray validator() const { return etag.isEmpty() || etag.startsWith("W/") ? lastModified : etag; }
    bool canContinue() const { return !validator().isEmpty(); }
};
