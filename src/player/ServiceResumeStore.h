#pragma once

#include "player/ResumeStore.h"

#include <QPointer>

class ApiService;

// Remembered positions kept by the service: getResumeMovie / saveResumeMovie for movies,
// saveEpisodeRecentGetResume (which also marks the episode as recently watched) /
// saveResumeEpisode for episodes. The token is `token` when set, else the stored one;
// without any, nothing is sent and the answer is
// "nothing remembered"; failures are logged (without the token) and swallowed.
class ServiceResumeStore : public ResumeStore
{
    Q_OBJECT
    QML_ELEMENT
    // An explicit token (tests); empty uses the signed-in user's stored token.
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)

public:
    // Uses the application's ApiService.
    explicit ServiceResumeStore(QObject *parent = nullptr);
    ServiceResumeStore(ApiService *api, QObject *parent);

    QString token() const { return m_token; }
    void setToken(const QString &token);

    void fetchResumeMinutes(Kind kind, int id, QObject *context,
                            std::function<void(std::optional<Answer>)> done) override;
    void saveResumeMinutes(Kind kind, int id, int minutes, QObject *context, std::function<void()> done) override;

signals:
    void tokenChanged();

private:
    QPointer<ApiService> m_api;
    QString m_token;
};
