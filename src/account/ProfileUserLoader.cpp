/*
 * Fetches the signed-in user into CurrentUser and shows the request's course through the inherited
 * loading, done and failed states. Both entry points end in fetch(), and the handle it stores
 * belongs to the latest request.
 */
#include "account/ProfileUserLoader.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "data/remote/ApiService.h"

ProfileUserLoader::ProfileUserLoader(QObject *parent)
    : ProfileUserLoader(*AppContext::instance().tokenStore(), *AppContext::instance().apiService(),
        *AppContext::instance().currentUser(), parent)
{ }

ProfileUserLoader::ProfileUserLoader(TokenStore &tokens, ApiService &api, CurrentUser &users, QObject *parent)
    : RequestController(parent)
    , m_signedIn(api, tokens)
    , m_users(users)
{ }

void ProfileUserLoader::ensureUser()
{
    // m_asked stays set after a failure, so from then on only retry() can ask again.
    if (m_asked || m_users.isSignedIn())
        return;
    fetch();
}

void ProfileUserLoader::retry()
{
    if (isLoading() || m_users.isSignedIn())
        return;
    fetch();
}

void ProfileUserLoader::fetch()
{
    m_asked = true;
    setLoading();
    m_fetch = m_signedIn.getUserInfo(this, [this](ApiResult<LoginResponse> result) {
        if (!result) {
            setFailed(result.error());
        } else if (result->success && result->user) {
            // The user is stored before setDone(), so whoever reacts to the state already finds
            // it.
            m_users.setUser(result->user);
            setDone();
        } else {
            setFailed(ApiError::caller(QStringLiteral("User data ကိုပြန်လည်ရယူနိုင်ခြင်းမရှိပါ")));
        }
    });
}
