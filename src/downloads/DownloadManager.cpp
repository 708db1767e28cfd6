/*
 * Presents the downloads as a list model and turns the user's actions into calls on the engine,
 * the ledger and the disk. setUp() rebuilds m_items from the ledger's rows and restarts the
 * unfinished ones; addNewDownload() puts a row in front and passes it to startDownload(). From
 * then on the engine's signals drive the row through handleStatus() and handleProgress(), which
 * find it by file name, the key shared by list, ledger and engine. The size of a finished file is
 * read on a pool thread and delivered to its row later. Problems are shown as snackbars.
 */
#include "downloads/DownloadManager.h"

#include "base/AppContext.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadFileName.h"
#include "downloads/DownloadLedger.h"
#include "platform/ExternalLinks.h"
#include "state/SnackbarBus.h"
#include "util/DownloadTexts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <system_error>

DownloadManager::DownloadManager(QObject *parent)
    : DownloadManager(*AppContext::instance().downloadEngine(), *AppContext::instance().downloadLedger(),
        *AppContext::instance().snackbarBus(), defaultFolder(), parent)
{ }

DownloadManager::DownloadManager(
    DownloadEngine &engine, DownloadLedger &ledger, SnackbarBus &snackbars, QString downloadFolder, QObject *parent)
    : QAbstractListModel(parent)
    , m_engine(engine)
    , m_ledger(ledger)
    , m_snackbars(snackbars)
    , m_folder(std::move(downloadFolder))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // The ledger listens to the same engine signals by itself, so these handlers update only the
    // list on screen and write nothing to the store.
    connect(&m_engine, &DownloadEngine::statusChanged, this, &DownloadManager::handleStatus);
    connect(&m_engine, &DownloadEngine::progressChanged, this,
        [this](
            const QString &id, double fraction, qint64 expected, qint64) { handleProgress(id, fraction, expected); });
    connect(&m_ledger, &DownloadLedger::failed, this,
        [this](const QString &message) { m_snackbars.show(QStringLiteral("Error"), message); });
}

QString DownloadManager::defaultFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloads.isEmpty())
        return {};
    return QDir(downloads).filePath(QStringLiteral("Zentri Movies"));
}

int DownloadManager::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its own rows, which has no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant DownloadManager::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const NewDownloadItem &item = m_items.at(index.row());
    switch (role) {
    case FileNameRole:
        return item.task.fileName;
    case DisplayNameRole:
        // For display only. The actions look rows up by the undecoded name from FileNameRole.
        return DownloadFileName::percentDecoded(item.task.fileName);
    case StatusRole:
        return DownloadStatuses::word(item.status);
    case StatusTextRole:
        return DownloadStatuses::displayWord(item.status);
    case ProgressRole:
        return item.progress;
    case SizeTextRole:
        return sizeText(item);
    case SpeedTextRole:
        return DownloadTexts::speedText(item.speedKbps);
    case TimeLeftTextRole:
        // Zero means no estimate, as when the download is not running or no speed has been
        // measured, and gives an empty text.
        return item.timeLeftSeconds > 0 ? DownloadTexts::formatDuration(item.timeLeftSeconds) : QString();
    case MessageRole:
        return item.message;
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadManager::roleNames() const
{
    return {
        { FileNameRole, "fileName" },
        { DisplayNameRole, "displayName" },
        { StatusRole, "status" },
        { StatusTextRole, "statusText" },
        { ProgressRole, "progress" },
        { SizeTextRole, "sizeText" },
        { SpeedTextRole, "speedText" },
        { TimeLeftTextRole, "timeLeftText" },
        { MessageRole, "message" },
    };
}

QString DownloadManager::completedSizeText(const QString &path, qint64 knownBytes)
{
    std::error_code error;
    const std::filesystem::path file(path.toStdU16String());
    // The error_code overload reports a missing file through error instead of throwing, which
    // matters on a pool thread where nothing here would catch it.
    const auto size = std::filesystem::file_size(file, error);
    if (!error)
        return DownloadTexts::formatBytes(qint64(size));
    if (error == std::errc::no_such_file_or_directory)
        return knownBytes < 1 ? QStringLiteral("File missing") : DownloadTexts::formatBytes(knownBytes);
    return kSizeError; // a folder in its place, no permission to look, a failing disk
}

void DownloadManager::checkCompletedSize(NewDownloadItem &item)
{
    item.completedSizeText = kCheckingSize;
    const QPointer<DownloadManager> self(this);
    // The worker gets copies of the values it needs, because the item may move or vanish while the
    // disk is read. The answer goes by way of the application object, which outlives the screen,
    // and self is tested only there, on the thread that owns the manager.
    QThreadPool::globalInstance()->start(
        [self, id = item.task.id, path = item.task.filePath(), known = item.totalBytes] {
            const QString text = completedSizeText(path, known);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, id, text] {
                if (self)
                    self->takeCompletedSize(id, text);
            });
        });
}

void DownloadManager::takeCompletedSize(const QString &fileName, const QString &text)
{
    // The row is looked up afresh, since rows may have been added or deleted during the check.
    const int row = indexOf(fileName);
    if (row < 0)
        return;
    m_items[row].completedSizeText = text;
    changed(row);
}

QString DownloadManager::sizeText(const NewDownloadItem &item) const
{
    if (item.status == DownloadStatus::Complete)
        return item.completedSizeText.isEmpty() ? kCheckingSize : item.completedSizeText;
    // The total stays 0 until the engine's record or a progress report supplies a size.
    if (item.totalBytes < 1)
        return QStringLiteral("Waiting for size...");
    return DownloadTexts::formatBytes(item.downloadedBytes) + QStringLiteral(" / ")
        + DownloadTexts::formatBytes(item.totalBytes);
}

void DownloadManager::setUp(const QString &url, const QString &filename)
{
    if (m_folder.isEmpty()) {
        m_snackbars.show(QStringLiteral("Error"), QStringLiteral("This system has no Downloads folder to save into."));
        return;
    }
    // A failure here is reported but does not stop the setup, so the stored list still appears.
    if (!QDir().mkpath(m_folder))
        m_snackbars.show(QStringLiteral("Error"), QStringLiteral("Could not create the folder %1.").arg(m_folder));
    // A store that cannot be written is said now, not at the first download's first report.
    if (!m_ledger.isOpen() || m_ledger.isReadOnly())
        m_snackbars.show(QStringLiteral("Error"), m_ledger.error());
    restoreFromDB();
    emit restored();
    if (!url.isEmpty() || !filename.isEmpty()) {
        // Runs after the list is restored, so the duplicate check sees the stored downloads. With
        // this as the context, the call is dropped if the manager goes first.
        QTimer::singleShot(0, this, [this, url, filename] { addNewDownload(url, filename); });
    }
}

DownloadTask DownloadManager::taskFor(const QString &url, const QString &fileName) const
{
    // The file name is used twice, as the task's id and as its name on disk, which is why a lookup
    // by either finds the same row.
    return { fileName, QUrl(url), m_folder, fileName };
}

void DownloadManager::restoreFromDB()
{
    QList<NewDownloadItem> items;
    // This copy stays as it is while markComplete() below changes the ledger's own rows.
    const QList<DownloadRow> rows = m_ledger.rows();
    // Partial files of an older version sat beside the finished files; one that the store
    // lists as a finished download is never taken for one.
    m_engine.adoptLegacyPartials([this](const QString &path) {
        const QFileInfo file(path);
        // Both must hold: the path lies directly in the download folder, and the ledger lists that
        // name as complete.
        return QFileInfo(file.path()) == QFileInfo(m_folder) && m_ledger.isComplete(file.fileName());
    });
    for (const DownloadRow &row : rows) {
        NewDownloadItem item;
        item.task = taskFor(row.url, row.filename);
        item.progress = row.progress;
        item.status = DownloadStatuses::fromWord(row.status);
        // A finished file with no partial file beside it is complete, whatever the row says
        // (an older run could have stopped before it wrote the last report).
        if (item.status != DownloadStatus::Complete && QFileInfo(item.task.filePath()).isFile()
            && !QFileInfo::exists(m_engine.partialPath(row.filename))) {
            item.status = DownloadStatus::Complete;
            item.progress = 1.0;
            m_ledger.markComplete(row.filename);
        }
        if (const auto record = m_engine.record(row.filename); record && record->expectedSize > 0) {
            item.totalBytes = record->expectedSize;
            // An estimate from the stored fraction: 1000 expected bytes at 0.25 count as 250
            // downloaded. A row just set to complete has progress 1.0 and so counts in full.
            item.downloadedBytes = qint64(double(record->expectedSize) * item.progress);
        }
        // Must follow the byte count above; otherwise the first speed would include everything
        // downloaded in earlier runs.
        resetSample(item);
        // The list is not in m_items yet, but the answer is queued to the event loop and so lands
        // after the reset below.
        if (item.status == DownloadStatus::Complete)
            checkCompletedSize(item);
        items.append(item);
    }
    beginResetModel();
    m_items = items;
    endResetModel();
    emit countChanged();

    // Restarting waits until the model is filled, so that the engine's reports find their rows.
    // The loop walks the local list because those reports change m_items. Paused rows are
    // restarted as well.
    for (const NewDownloadItem &item : std::as_const(items)) {
        if (item.status == DownloadStatus::Complete)
            continue;
        // When the engine has nothing to resume under this id, the task is queued from the start.
        if (!m_engine.resume(item.task.id))
            m_engine.enqueue(item.task);
    }
}

void DownloadManager::addNewDownload(const QString &url, const QString &filename)
{
    const QString given = filename.isEmpty() ? DownloadFileName::fromUrl(QUrl(url)) : filename;
    // The name is sanitised before the duplicate check because the sanitised form is the key. Only
    // names are compared, so the same link under another name is accepted.
    const QString name = DownloadFileName::sanitised(given);
    if (indexOf(name) >= 0) {
        m_snackbars.show(QStringLiteral("Already Queued"), name + QStringLiteral(" is already in the download queue."));
        return;
    }
    NewDownloadItem item;
    item.task = taskFor(url, name);
    resetSample(item);
    beginInsertRows({}, 0, 0);
    m_items.prepend(item);
    endInsertRows();
    emit countChanged();
    startDownload(name);
}

void DownloadManager::startDownload(const QString &fileName)
{
    const int row = indexOf(fileName);
    if (row < 0)
        return;
    NewDownloadItem &item = m_items[row];
    // A file already in place settles the matter without a transfer: the row becomes complete and
    // only its size is still to be read.
    if (QFileInfo(item.task.filePath()).isFile()) {
        m_snackbars.show(QStringLiteral("Already Downloaded"), QStringLiteral("File already exists"));
        item.progress = 1.0;
        item.status = DownloadStatus::Complete;
        m_ledger.markComplete(fileName);
        checkCompletedSize(item);
        changed(row);
        return;
    }
    // The ledger row has to exist before the engine starts, because the ledger ignores reports for
    // names it does not list. If it cannot be added, the user is told and the download goes ahead
    // unrecorded.
    if (!m_ledger.add(item.task.url.toString(QUrl::FullyEncoded), fileName))
        m_snackbars.show(QStringLiteral("Error"), m_ledger.error());
    if (!m_engine.enqueue(item.task)) {
        // An unusable link, or a file another download holds (the name is always made safe).
        const QString refusal = m_engine.refusal(item.task);
        // Takes back both the ledger row and the list row. The refusal was fetched first because
        // item refers into m_items and is invalid after removeAt().
        m_ledger.remove(fileName);
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
        emit countChanged();
        m_snackbars.show(QStringLiteral("Error"), refusal);
    }
}

void DownloadManager::pause(const QString &fileName)
{
    // The row is not touched here; it changes when the engine reports the new status.
    m_engine.pause(fileName);
}

void DownloadManager::resume(const QString &fileName)
{
    const int row = indexOf(fileName);
    if (row < 0)
        return;
    // Moves the baseline to now, so the time spent paused does not drag down the first measured
    // speed.
    resetSample(m_items[row]);
    if (!m_engine.resume(fileName))
        m_engine.enqueue(m_items.at(row).task);
}

void DownloadManager::deleteDownload(const QString &fileName)
{
    const int row = indexOf(fileName);
    if (row < 0)
        return;
    // A copy, because the row may change or move while the engine cancels. Cancelling comes before
    // the removal so that the transfer lets go of the file first.
    const DownloadTask task = m_items.at(row).task;
    m_engine.cancel({ task.id });
    bool ok = true;
    if (QFileInfo(task.filePath()).isFile())
        ok = QFile::remove(task.filePath());
    // The ledger call stands on the left of && so that it runs even when the file could not be
    // removed. The row then disappears in either case, and the error is shown at the end.
    ok = m_ledger.remove(fileName) && ok;
    // Looked up again, since signals sent during the cancel may have shifted the rows.
    const int now = indexOf(fileName);
    if (now >= 0) {
        beginRemoveRows({}, now, now);
        m_items.removeAt(now);
        endRemoveRows();
        emit countChanged();
    }
    if (!ok)
        m_snackbars.show(QStringLiteral("Error"), QStringLiteral("Could not delete the file"));
}

void DownloadManager::openFile(const QString &fileName)
{
    const NewDownloadItem *found = item(fileName);
    if (!found)
        return;
    // The disk decides here, not the row's status, as the file may have been moved or deleted
    // since it finished.
    if (!QFileInfo(found->task.filePath()).isFile()) {
        m_snackbars.show(QStringLiteral("File Not Found"), QStringLiteral("The downloaded file is missing."));
        return;
    }
    if (!ExternalLinks::openFile(found->task.filePath()))
        m_snackbars.show(QStringLiteral("Error"), QStringLiteral("Could not open file"));
}

void DownloadManager::openFolder()
{
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) {
        m_snackbars.show(QStringLiteral("Folder Not Found"), QStringLiteral("The download folder does not exist."));
        return;
    }
    if (!ExternalLinks::revealFolder(m_folder))
        m_snackbars.show(QStringLiteral("Error"), QStringLiteral("Could not open folder"));
}

QString DownloadManager::downloadFolderText() const
{
    return QDir::toNativeSeparators(m_folder);
}

QString DownloadManager::playableUrl(const QString &fileName)
{
    const NewDownloadItem *found = item(fileName);
    if (!found || found->status != DownloadStatus::Complete)
        return {};
    if (!QFileInfo(found->task.filePath()).isFile()) {
        m_snackbars.show(QStringLiteral("File Not Found"), QStringLiteral("The downloaded file is missing."));
        return {};
    }
    // Full encoding keeps special characters from being read as URL syntax: a space becomes %20
    // and a # becomes %23.
    return QUrl::fromLocalFile(found->task.filePath()).toString(QUrl::FullyEncoded);
}

void DownloadManager::copyFolderPath()
{
    // A clipboard needs a GUI application (tests may run without one).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::clipboard()->setText(downloadFolderText());
        m_snackbars.show(QStringLiteral("Copied"), QStringLiteral("The folder's path is on the clipboard."));
    }
}

// The pointer leads into m_items and holds only until the list next changes; it is null for an
// unknown name.
const NewDownloadItem *DownloadManager::item(const QString &fileName) const
{
    const int row = indexOf(fileName);
    return row < 0 ? nullptr : &m_items.at(row);
}

int DownloadManager::indexOf(const QString &fileName) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).task.id == fileName)
            return i;
    }
    return -1;
}

void DownloadManager::changed(int row)
{
    const QModelIndex at = index(row);
    // No roles are named, so views read all of them again; one report can alter status, size,
    // speed and time left together.
    emit dataChanged(at, at);
}

// Sets the point from which handleProgress() measures the next speed. downloadedBytes must already
// be up to date.
void DownloadManager::resetSample(NewDownloadItem &item)
{
    item.lastSampleBytes = item.downloadedBytes;
    item.lastSampleTime = m_clock();
}

void DownloadManager::handleStatus(const QString &id, DownloadStatus status, const QString &message)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    NewDownloadItem &item = m_items[row];
    // A row that is over stays so, even if a report sent earlier arrives late.
    if (DownloadStatuses::isFinal(item.status))
        return;
    item.status = status;
    item.message = message;
    if (status == DownloadStatus::Complete) {
        item.progress = 1.0;
        checkCompletedSize(item);
    }
    // Clears the last measured figures, which would otherwise stay on a paused or failed row.
    if (status != DownloadStatus::Running) {
        item.speedKbps = 0;
        item.timeLeftSeconds = 0;
    }
    if (status == DownloadStatus::Running)
        resetSample(item);
    changed(row);
}

void DownloadManager::handleProgress(const QString &id, double fraction, qint64 expectedSize)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    NewDownloadItem &item = m_items[row];
    if (DownloadStatuses::isFinal(item.status))
        return;
    item.progress = fraction;
    item.status = DownloadStatus::Running;
    // -1 means the size is unknown: the fraction still moves, while bytes, speed and time left
    // keep their values.
    if (expectedSize != -1) {
        const qint64 downloaded = qint64(double(expectedSize) * fraction);
        item.totalBytes = expectedSize;
        item.downloadedBytes = downloaded;
        const qint64 now = m_clock();
        const double elapsed = double(now - item.lastSampleTime) / 1000.0;
        // Shorter gaps leave the sample alone so the bytes add up: with reports every 0.2 s, the
        // speed is worked out at 0.6 s. This also rules out dividing by zero or by a negative time
        // if the clock steps back.
        if (elapsed > 0.5) {
            // With 10,240,000 bytes expected, a sample at 1,536,000 and 0.25 reached two seconds
            // later, 1,024,000 bytes in 2 s give 512,000 bytes/s, shown from 500, and 7,680,000
            // remaining bytes take 15 s.
            const double speed = double(downloaded - item.lastSampleBytes) / elapsed;
            item.speedKbps = speed / 1024.0;
            item.timeLeftSeconds = speed > 0 ? qint64(double(expectedSize - downloaded) / speed) : 0;
            item.lastSampleBytes = downloaded;
            item.lastSampleTime = now;
        }
    }
    changed(row);
}
