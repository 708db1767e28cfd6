#pragma once

#include "player/ResumeStore.h"

class Preferences;

// Remembered positions of downloaded files, which the service knows nothing about: kept on
// this computer under the preferences key "download_positions" (file name → whole minutes).
// Declare one per player screen with the file it plays; the session's title id is unused.
class DownloadResumeStore : public ResumeStore
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)

public:
    static inline const QString kKey = QStringLiteral("download_positions");

    // Uses the application's preferences.
    explicit DownloadResumeStore(QObject *parent = nullptr);
    DownloadResumeStore(Preferences *preferences, QObject *parent);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

    void fetchResumeMinutes(
        Kind kind, qint64 id, QObject *context, std::function<void(std::optional<Answer>)> done) override;
    void saveResumeMinutes(Kind kind, qint64 id, int minutes, QObject *context, std::function<void()> done) override;

signals:
    void fileNameChanged();

private:
    Preferences *m_preferences = nullptr;
    QString m_fileName;
};
