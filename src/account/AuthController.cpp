/*
 * Both automatic sign-in and refreshing ask the service for the user with the stored token, then
 * sort the answer into signed out, usable user or failure. Every sign-out runs through
 * clearSession, which cancels both requests before it removes the token and touches the user, the
 * route and the busy flag only when the removal calls back. The refreshing flag also guards
 * against overlapping refreshes, so each way a refresh can end has to lower it.
 */
#include "account/AuthController.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "base/Logging.h"
#include "data/remote/ApiService.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

AuthController::AuthController(TokenStore &tokens, ApiService &api, CurrentUser &users, Navigator &navigator,
    SnackbarBus &snackbars, QObject *parent)
    : QObject(parent)
    , m_tokens(tokens)
    , m_signedIn(api, tokens)
    , m_users(users)
    , m_navigator(navigator)
    , m_snackbars(snackbars)
{ }

AuthController *AuthController::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().shared<AuthController>());
}

void AuthController::tryAutoLogin()
{
    m_autoLogin = m_signedIn.getUserInfo(this, [this](ApiResult<LoginResponse> result) {
        // Being signed out is tested first because it is the one failure that leads to the login
        // screen; other errors fall through to autoLoginFailed.
        if (!result && SignedInApi::isSignedOut(result.error())) {
            m_navigator.replaceAllNamed(QStringLiteral("/login"));
            return;
        }
        // An accepted answer without a user counts as a failure too. The user is set before
        // navigating, so the home screen finds it.
        if (result && result->success && result->user) {
            m_users.setUser(result->user);
            m_navigator.replaceAllNamed(QStringLiteral("/home"));
            return;
        }
        // An answer may be present here (refused, or without a user), so error() is read only when
        // there is none.
        qCInfo(lcAuth).noquote() << "Automatic sign-in failed:"
                                 << (result ? QStringLiteral("the service did not accept the session")
                                            : result.error().toString());
        emit autoLoginFailed();
    });
}

void AuthController::setRefreshing(bool refreshing)
{
    // Without this return a sign-out with no refresh running would emit refreshFinished; it now
    // follows only a change from true to false.
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
    if (!refreshing)
        emit refreshFinished();
}

void AuthController::refreshUserData()
{
    if (m_refreshing)
        return;
    setRefreshing(true);
    m_refresh = m_signedIn.getUserInfo(this, [this](ApiResult<LoginResponse> result) {
        // The flag stays raised on this path until clearSession lowers it, after the token is
        // removed.
        if (!result && SignedInApi::isSignedOut(result.error()))
            return clearSession({});
        if (!result) {
            qCInfo(lcAuth).noquote() << "Refreshing the user failed:" << result.error().toString();
            m_snackbars.showBottom(QStringLiteral("Refresh Error"),
                QStringLiteral("An error occurred: ") + friendlyApiError(result.error()));
        } else if (result->success && result->user) {
            m_users.setUser(result->user);
        } else {
            m_snackbars.showBottom(QStringLiteral("Refresh Failed"), QStringLiteral("User data ကိုပြန်လည်ရယူနိုင်ခြင်းမရှိပါ"));
        }
        setRefreshing(false);
    });
}

void AuthController::logout()
{
    emit logoutConfirmationRequested();
}

void AuthController::confirmLogout()
{
    clearSession(
        [this] { m_snackbars.show(QStringLiteral("Logged Out"), QStringLiteral("အောင်မြင်စွာ logout လုပ်ပြီးပါပြီ")); });
}

void AuthController::_clearSessionAndGoToLogin()
{
    clearSession({});
}

void AuthController::clearSession(std::function<void()> then)
{
    // Nothing started with the old token may land after the sign-out.
    m_autoLogin.cancel();
    m_refresh.cancel();
    m_tokens.removeToken(this, [this, then = std::move(then)] {
        m_users.clear();
        m_navigator.replaceAllNamed(QStringLiteral("/login"));
        // A cancelled refresh never reaches its own lowering of the flag, which would block later
        // refreshes.
        setRefreshing(false);
        // Runs last, with the login route already requested; callers passing {} give an empty
        // function, which must not be called.
        if (then)
            then();
    });
}
