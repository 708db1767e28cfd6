#include "player/ServiceResumeStore.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "data/remote/ApiService.h"
#include "player/PlayerAuthorization.h"

#include <QPointer>

ServiceResumeStore::ServiceResumeStore(QObject *parent)
    : ServiceResumeStore(AppContext::exists() ? AppContext::instance().apiService() : nullptr, parent)
{
}

ServiceResumeStore::ServiceResumeStore(ApiService *api, QObject *parent)
    : ResumeStore(parent)
    , m_api(api)
{
}

void ServiceResumeStore::setToken(const QString &token)
{
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged();
}

void ServiceResumeStore::fetchResumeMinutes(Kind kind, int id, QObject *context,
                                            std::function<void(std::optional<Answer>)> done)
{
    if (!m_api) {
        done(std::nullopt);
        return;
    }
    withPlayerAuthorization(m_token, context, [api = m_api, kind, id, context, done = std::move(done)](
                                                  const QString &authorization) mutable {
        if (authorization.isEmpty() || !api)
            return done(std::nullopt);
        auto handle = [done = std::move(done)](ApiResult<ResumeResponse> result) {
            if (!result) {
                qCDebug(lcPlayer) << "Could not fetch resume time:" << result.error().toString();
                return done(std::nullopt);
            }
            done(Answer { result->success, int(std::clamp<qint64>(result->message, 0, 1'000'000)) });
        };
        if (kind == Kind::Movie)
            api->getResumeMovie(authorization, id, context, std::move(handle));
        else
            api->saveEpisodeRecentGetResume(authorization, id, context, std::move(handle));
    });
}

void ServiceResumeStore::saveResumeMinutes(Kind kind, int id, int minutes, QObject *context,
                                           std::function<void()> done)
{
    if (!m_api) {
        done();
        return;
    }
    // A save usually happens as its screen closes: the token read and the request belong to
    // the app-wide service so they outlive the screen; `done` runs only if the caller lives.
    QPointer<QObject> caller(context);
    auto finish = [caller, done = std::move(done)] {
        if (caller)
            done();
    };
    withPlayerAuthorization(m_token, m_api, [api = m_api, kind, id, minutes, finish = std::move(finish)](
                                                const QString &authorization) mutable {
        if (authorization.isEmpty() || !api)
            return finish();
        auto handle = [finish = std::move(finish)](ApiResult<NoContent> result) {
            if (!result)
                qCDebug(lcPlayer) << "Could not save resume time:" << result.error().toString();
            finish();
        };
        if (kind == Kind::Movie)
            api->saveResumeMovie(authorization, id, minutes, api, std::move(handle));
        else
            api->saveResumeEpisode(authorization, id, minutes, api, std::move(handle));
    });
}
