/*
 * Chains two asynchronous steps, the login request and the token write, and reports through the
 * inherited request state. The user is set only after the write succeeded, so a failure at either
 * step leaves the current user as it was.
 */
#include "account/LoginController.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "base/Logging.h"
#include "data/remote/ApiService.h"
#include "platform/TokenStore.h"

LoginController::LoginController(QObject *parent)
    : LoginController(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(),
        *AppContext::instance().currentUser(), parent)
{ }

LoginController::LoginController(ApiService &api, TokenStore &tokens, CurrentUser &users, QObject *parent)
    : RequestController(parent)
    , m_api(api)
    , m_tokens(tokens)
    , m_users(users)
{ }

void LoginController::fail(const ApiError &error)
{
    qCDebug(lcAuth).noquote() << "Login failed:" << error.toString();
    setFailed(error);
}

void LoginController::login(const QString &email, const QString &password)
{
    // Loading lasts until the token is written, so a second click is ignored during both steps.
    if (isLoading())
        return;
    m_succeeded = false;
    setLoading();
    m_request = m_api.login(email, password, this, [this](ApiResult<LoginResponse> result) {
        if (!result) {
            fail(result.error());
            return;
        }
        if (!result->success) {
            fail(ApiError::caller(QStringLiteral("Email Or Password မှားနေပါသည်။")));
            return;
        }
        // Copied because the answer no longer exists when the write calls back.
        const std::optional<User> user = result->user;
        m_tokens.writeToken(result->token, this, [this, user](bool stored) {
            if (!stored) {
                fail(ApiError::caller(QStringLiteral("Could not store the sign-in on this computer.")));
                return;
            }
            m_users.setUser(user);
            // Set before setDone, since succeeded has no change signal of its own.
            m_succeeded = true;
            setDone();
        });
    });
}
