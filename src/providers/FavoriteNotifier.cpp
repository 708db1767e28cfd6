/*
 * Keeps one title's favourite flag in step with the service, with a check on construction and
 * toggles on demand. Both run through m_signedIn, which supplies the authorization or calls the
 * signed-out fallback, and then through sendCheck() or sendToggle(), which pick the movie or
 * series call. Outcomes go through publish(), which replaces the state and emits stateChanged().
 * After cancelRequests() has set m_released, no new check or toggle starts.
 */
#include "providers/FavoriteNotifier.h"

#include "data/remote/ApiService.h"

Q_LOGGING_CATEGORY(lcFavorites, "zentri.favorites")

FavoriteNotifier::FavoriteNotifier(
    ApiService &api, TokenStore &tokens, Kind kind, qint64 titleId, std::function<void()> toggled, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_signedIn(tokens)
    , m_kind(kind)
    , m_titleId(titleId)
    , m_toggled(std::move(toggled))
{
    fetchInitialStatus();
}

void FavoriteNotifier::fetchInitialStatus()
{
    if (m_released)
        return;
    // The movie flag keeps a toggle's error while it checks again, so its screen can still
    // show it; the series screen shows none.
    FavoriteState::Changes starting = FavoriteState::Changes().isLoading(true);
    if (m_kind == Kind::Series)
        starting.withoutError();
    publish(starting);
    // Signed out, the flag becomes false without an error. A failed check stores the error and
    // keeps the last known isFavorite.
    m_checkRequest = m_signedIn.run(
        this,
        [this](const QString &authorization) {
            return sendCheck(authorization, [this](ApiResult<SimpleResponse> result) {
                // The answer's message decides, not its success flag: a text equal to
                // kFavoriteExists means favourite, and other text means not.
                if (result)
                    publish(FavoriteState::Changes().isLoading(false).isFavorite(result->message == kFavoriteExists));
                else
                    publish(FavoriteState::Changes().isLoading(false).error(result.error().toString()));
            });
        },
        [this](const ApiError &) { publish(FavoriteState::Changes().isLoading(false).isFavorite(false)); });
}

void FavoriteNotifier::toggleFavorite()
{
    // A toggle is ignored while a check or another toggle runs. The loading state published next
    // is what makes a quick second call return here.
    if (m_released || m_state.isLoading)
        return;
    publish(FavoriteState::Changes().isLoading(true).withoutError());
    m_toggleRequest = m_signedIn.run(
        this,
        [this](const QString &authorization) {
            return sendToggle(authorization, [this](ApiResult<SimpleResponse> result) {
                if (result) {
                    // The success flag is taken as the new state, so an answer with success false
                    // shows the title as no favourite.
                    publish(FavoriteState::Changes().isLoading(false).isFavorite(result->success));
                } else {
                    qCWarning(lcFavorites).noquote() << QStringLiteral("Error toggling favorite %1: %2")
                                                            .arg(m_titleId)
                                                            .arg(result.error().toString());
                    // After a failure the real state is unknown, so the service is asked again.
                    // The error goes out before that check starts: a movie keeps it meanwhile, a
                    // series clears it at once.
                    publish(FavoriteState::Changes().isLoading(false).error(kToggleFailed));
                    fetchInitialStatus();
                }
                // Runs after failures too, because the service may still have carried out the
                // toggle. m_released is tested again in case a listener of stateChanged() released
                // the holder during the publish above.
                if (m_toggled && !m_released)
                    m_toggled();
            });
        },
        [this](const ApiError &) { publish(FavoriteState::Changes().isLoading(false).error(kLogInFirst)); });
}

RequestHandle FavoriteNotifier::sendCheck(const QString &authorization, ApiCallback<SimpleResponse> done)
{
    return m_kind == Kind::Movie ? m_api.checkMovieFav(authorization, m_titleId, this, std::move(done))
                                 : m_api.checkSeriesFav(authorization, m_titleId, this, std::move(done));
}

RequestHandle FavoriteNotifier::sendToggle(const QString &authorization, ApiCallback<SimpleResponse> done)
{
    return m_kind == Kind::Movie ? m_api.saveMovieFav(authorization, m_titleId, this, std::move(done))
                                 : m_api.saveOrRemoveSeriesFav(authorization, m_titleId, this, std::move(done));
}

void FavoriteNotifier::clearError()
{
    if (!m_released && m_state.error)
        publish(FavoriteState::Changes().withoutError());
}

void FavoriteNotifier::cancelRequests()
{
    // Set before the cancels, so that nothing they trigger can start another request.
    m_released = true;
    m_checkRequest.cancel();
    m_toggleRequest.cancel();
}

void FavoriteNotifier::publish(FavoriteState::Changes changes)
{
    m_state = m_state.copyWith(std::move(changes));
    emit stateChanged();
}
