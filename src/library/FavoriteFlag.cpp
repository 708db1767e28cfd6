/*
 * Holds one title's favourite flag and keeps it in step with the service. The constructor sends a
 * check, toggleFavorite() sends a change, and their answers end in settle() or fail(), which write
 * the state through publish(). The state's isLoading value doubles as the lock that keeps a second
 * toggle out, so a request whose answer reached neither would leave toggling blocked.
 */
#include "library/FavoriteFlag.h"

#include "data/remote/ApiService.h"

Q_LOGGING_CATEGORY(lcFavorites, "zentri.favorites")

FavoriteFlag::FavoriteFlag(
    ApiService &api, TokenStore &tokens, Kind kind, qint64 titleId, std::function<void()> toggled, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
    , m_kind(kind)
    , m_titleId(titleId)
    , m_toggled(std::move(toggled))
{
    fetchInitialStatus();
}

void FavoriteFlag::fetchInitialStatus()
{
    if (m_released)
        return;
    // The movie flag keeps a toggle's error while it checks again, so its screen can still
    // show it; the series screen shows none.
    publish([this](FavoriteState &state) {
        state.isLoading = true;
        if (m_kind == Kind::Series)
            state.error.reset();
    });
    m_checkRequest = sendCheck([this](ApiResult<SimpleResponse> result) {
        // The check is read from the message text, not from success: an answer with any other
        // message counts as not a favourite.
        if (result)
            settle(result->message == kFavoriteExists);
        else if (SignedInApi::isSignedOut(result.error()))
            settle(false);
        else
            fail(result.error().toString());
    });
}

void FavoriteFlag::toggleFavorite()
{
    // isLoading starts out true, so a tap before the first check has answered does nothing.
    if (m_released || m_state.isLoading)
        return;
    publish([](FavoriteState &state) {
        state.isLoading = true;
        state.error.reset();
    });
    m_toggleRequest = sendToggle([this](ApiResult<SimpleResponse> result) {
        // Without a signed-in user nothing changed on the service, so this returns before the
        // lists are told to reload.
        if (!result && SignedInApi::isSignedOut(result.error()))
            return fail(kLogInFirst);
        if (result) {
            settle(result->success);
        } else {
            qCWarning(lcFavorites).noquote()
                << QStringLiteral("Error toggling favorite %1: %2").arg(m_titleId).arg(result.error().toString());
            // fail() has to come first: it clears isLoading, which the new check then sets again.
            // In the other order a toggle could slip in while the check runs.
            fail(kToggleFailed);
            fetchInitialStatus();
        }
        // A slot on stateChanged may have released the holder by now.
        if (m_toggled && !m_released)
            m_toggled();
    });
}

RequestHandle FavoriteFlag::sendCheck(ApiCallback<SimpleResponse> done)
{
    return m_kind == Kind::Movie ? m_signedIn.checkMovieFav(m_titleId, this, std::move(done))
                                 : m_signedIn.checkSeriesFav(m_titleId, this, std::move(done));
}

RequestHandle FavoriteFlag::sendToggle(ApiCallback<SimpleResponse> done)
{
    return m_kind == Kind::Movie ? m_signedIn.saveMovieFav(m_titleId, this, std::move(done))
                                 : m_signedIn.saveOrRemoveSeriesFav(m_titleId, this, std::move(done));
}

void FavoriteFlag::clearError()
{
    if (!m_released && m_state.error)
        publish([](FavoriteState &state) { state.error.reset(); });
}

void FavoriteFlag::cancelRequests()
{
    m_released = true;
    m_checkRequest.cancel();
    m_toggleRequest.cancel();
}

void FavoriteFlag::publish(const std::function<void(FavoriteState &)> &change)
{
    change(m_state);
    emit stateChanged();
}

void FavoriteFlag::settle(bool isFavorite)
{
    publish([isFavorite](FavoriteState &state) {
        state.isLoading = false;
        state.isFavorite = isFavorite;
    });
}

void FavoriteFlag::fail(const QString &error)
{
    publish([&error](FavoriteState &state) {
        state.isLoading = false;
        state.error = error;
    });
}
