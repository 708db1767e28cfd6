/*
 * Fetches and saves resume positions through the signed-in service, picking the movie or episode
 * call by kind. Results are reduced to what the session needs: failures go to the debug log and
 * reach the caller as an empty answer or a plain `done`. A fetch is tied to the caller's context,
 * while a save is tied to the service object and guards the caller separately.
 */
#include "player/ServiceResumeStore.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "data/remote/ApiService.h"
#include "platform/SignedInApi.h"
#include "platform/TokenStore.h"

#include <QPointer>

ServiceResumeStore::ServiceResumeStore(QObject *parent)
    : ServiceResumeStore(AppContext::exists() ? AppContext::instance().apiService() : nullptr,
        AppContext::exists() ? AppContext::instance().tokenStore() : nullptr, parent)
{ }

ServiceResumeStore::ServiceResumeStore(ApiService *api, TokenStore *tokens, QObject *parent)
    : ResumeStore(parent)
    , m_api(api)
    , m_tokens(tokens)
{ }

void ServiceResumeStore::fetchResumeMinutes(
    Kind kind, qint64 id, QObject *context, std::function<void(std::optional<Answer>)> done)
{
    // Without a service or token store `done` is called at once, before this function returns.
    if (!m_api || !m_tokens) {
        done(std::nullopt);
        return;
    }
    // Bound to the caller's context, like every answer of this store.
    auto handle = [done](ApiResult<ResumeResponse> result) {
        if (!result) {
            qCDebug(lcPlayer) << "Could not fetch resume time:" << result.error().toString();
            return done(std::nullopt);
        }
        // The minutes are limited before narrowing to int, so -5 becomes 0 and a huge number
        // cannot overflow. `success` is passed on unchanged for the session to judge.
        done(Answer { result->success, int(std::clamp<qint64>(result->message, 0, 1'000'000)) });
    };
    const SignedInApi signedIn(*m_api, *m_tokens);
    (kind == Kind::Movie ? signedIn.getResumeMovie(id, context, std::move(handle))
                         : signedIn.saveEpisodeRecentGetResume(id, context, std::move(handle)))
        .release();
}

void ServiceResumeStore::saveResumeMinutes(
    Kind kind, qint64 id, int minutes, QObject *context, std::function<void()> done)
{
    if (!m_api || !m_tokens) {
        done();
        return;
    }
    // A save usually happens as its screen closes: the token read and the request belong to
    // the app-wide service so they outlive the screen; `done` runs only if the caller lives.
    QPointer<QObject> caller(context);
    // QPointer turns null when the caller is destroyed, so `done`, which may use the caller, is
    // then skipped.
    auto finish = [caller, done = std::move(done)] {
        if (caller)
            done();
    };
    // A failed save still reaches finish(), so an episode switch waiting for it goes on without a
    // connection.
    auto handle = [finish](ApiResult<NoContent> result) {
        if (!result)
            qCDebug(lcPlayer) << "Could not save resume time:" << result.error().toString();
        finish();
    };
    const SignedInApi signedIn(*m_api, *m_tokens);
    (kind == Kind::Movie ? signedIn.saveResumeMovie(id, minutes, m_api, std::move(handle))
                         : signedIn.saveResumeEpisode(id, minutes, m_api, std::move(handle)))
        .release();
}
