#include "player/ServiceResumeStore.h"

#include "app/AppContext.h"
#include "data/remote/ApiService.h"
#include "util/Logging.h"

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
    if (m_token.isEmpty() || !m_api) {
        done(std::nullopt);
        return;
    }
    auto handle = [done = std::move(done)](ApiResult<ResumeResponse> result) {
        if (!result) {
            qCDebug(lcPlayer) << "Could not fetch resume time:" << result.error().toString();
            return done(std::nullopt);
        }
        done(Answer { result->success, int(std::clamp<qint64>(result->message, 0, 1'000'000)) });
    };
    const QString authorization = QStringLiteral("Bearer ") + m_token;
    if (kind == Kind::Movie)
        m_api->getResumeMovie(authorization, id, context, std::move(handle));
    else
        m_api->saveEpisodeRecentGetResume(authorization, id, context, std::move(handle));
}

void ServiceResumeStore::saveResumeMinutes(Kind kind, int id, int minutes, QObject *context,
                                           std::function<void()> done)
{
    if (m_token.isEmpty() || !m_api) {
        done();
        return;
    }
    auto handle = [done = std::move(done)](ApiResult<NoContent> result) {
        if (!result)
            qCDebug(lcPlayer) << "Could not save resume time:" << result.error().toString();
        done();
    };
    const QString authorization = QStringLiteral("Bearer ") + m_token;
    if (kind == Kind::Movie)
        m_api->saveResumeMovie(authorization, id, minutes, context, std::move(handle));
    else
        m_api->saveResumeEpisode(authorization, id, minutes, context, std::move(handle));
}
