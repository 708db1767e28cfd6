#pragma once

#include "downloads/DownloadStatus.h"
#include "downloads/DownloadTask.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <functional>

class DownloadEngine;
class DownloadLedger;
class SnackbarBus;

// One download as the manager shows it.
struct NewDownloadItem
{
    DownloadTask task;
    double progress = 0.0;
    DownloadStatus status = DownloadStatus::Paused;
    qint64 downloadedBytes = 0;
    qint64 totalBytes = 0;
    double speedKbps = 0.0;
    qint64 timeLeftSeconds = 0;
    qint64 lastSampleBytes = 0;
    qint64 lastSampleTime = 0; // ms on the manager's clock
    QString message; // why it failed, in the engine's words
    // A finished file's size line, read off the GUI thread; empty until a check started.
    QString completedSizeText;
};

// The download manager screen's state: the list of downloads (newest first) over the
// app-wide engine and store. Made with its screen; the downloads themselves go on without it.
class DownloadManager : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QString downloadFolder READ downloadFolder CONSTANT)
    // The folder as a person reads it (native separators), for the folder view and its Copy.
    Q_PROPERTY(QString downloadFolderText READ downloadFolderText CONSTANT)

public:
    enum Role {
        FileNameRole = Qt::UserRole + 1,
        DisplayNameRole,
        StatusRole, // the stored word
        StatusTextRole, // the word as the card shows it
        ProgressRole,
        SizeTextRole,
        SpeedTextRole,
        TimeLeftTextRole,
        MessageRole,
    };

    using Clock = std::function<qint64()>; // milliseconds

    explicit DownloadManager(QObject *parent = nullptr);
    DownloadManager(DownloadEngine &engine, DownloadLedger &ledger, SnackbarBus &snackbars, QString downloadFolder,
        QObject *parent = nullptr);

    // "Zentri Movies" in the user's Downloads folder; empty when the system has none.
    static QString defaultFolder();

    QString downloadFolder() const { return m_folder; }
    QString downloadFolderText() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Creates the folder, rebuilds the list from the store and restarts what is unfinished;
    // then, on the next turn, adds the download the screen was opened for (if any).
    Q_INVOKABLE void setUp(const QString &url = {}, const QString &filename = {});
    Q_INVOKABLE void addNewDownload(const QString &url, const QString &filename);
    Q_INVOKABLE void pause(const QString &fileName);
    Q_INVOKABLE void resume(const QString &fileName);
    Q_INVOKABLE void deleteDownload(const QString &fileName);
    Q_INVOKABLE void openFile(const QString &fileName);
    Q_INVOKABLE void openFolder();
    // The file URL the built-in player opens for a finished download, or "" after telling why
    // not (not finished, or the file is gone).
    Q_INVOKABLE QString playableUrl(const QString &fileName);
    Q_INVOKABLE void copyFolderPath();

    static inline const QString kCheckingSize = QStringLiteral("Checking size...");
    static inline const QString kSizeError = QStringLiteral("Size Error");
    // The size line of a finished file: its length on disk; "File missing" (or the last known
    // size) when it is gone; "Size Error" when it cannot be read. Touches the disk: call it
    // off the GUI thread.
    static QString completedSizeText(const QString &path, qint64 knownBytes);

    const NewDownloadItem *item(const QString &fileName) const;
    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void countChanged();
    // After setUp has rebuilt the list.
    void restored();

private:
    void restoreFromDB();
    void startDownload(const QString &fileName);
    void handleStatus(const QString &id, DownloadStatus status, const QString &message);
    void handleProgress(const QString &id, double fraction, qint64 expectedSize);
    void resetSample(NewDownloadItem &item);
    int indexOf(const QString &fileName) const;
    void changed(int row);
    DownloadTask taskFor(const QString &url, const QString &fileName) const;
    QString sizeText(const NewDownloadItem &item) const;
    // Starts reading a finished file's size on a worker thread; the row shows "Checking
    // size..." until the answer lands.
    void checkCompletedSize(NewDownloadItem &item);
    void takeCompletedSize(const QString &fileName, const QString &text);

    DownloadEngine &m_engine;
    DownloadLedger &m_ledger;
    SnackbarBus &m_snackbars;
    QString m_folder;
    QList<NewDownloadItem> m_items;
    Clock m_clock;
};
