#pragma once

#include "player/ResumeStore.h"

#include <QPointer>

class ApiService;
class TokenStore;

// Remembered positions kept by the service: getResumeMovie / saveResumeMovie for movies,
// saveEpisodeRecentGetResume (which also marks the episode as recently watched) /
// saveResumeEpisode for episodes, with the signed-in user's stored token. Without a token
// nothing is sent and the answer is "nothing remembered"; failures are logged (without the
// token) and swallowed.
class ServiceResumeStore : public ResumeStore
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Uses the application's ApiService and token store.
    explicit ServiceResumeStore(QObject *parent = nullptr);
    ServiceResumeStore(ApiService *api, TokenStore *tokens, QObject *parent);

    void fetchResumeMinutes(
        Kind kind, qint64 id, QObject *context, std::function<void(std::optional<Answer>)> done) override;
    void saveResumeMinutes(Kind kind, qint64 id, int minutes, QObject *context, std::function<void()> done) override;

private:
    QPointer<ApiService> m_api;
    QPointer<TokenStore> m_tokens;
};
