#pragma once

#include "platform/SignedInApi.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

class ApiService;
class Navigator;
class SnackbarBus;
class TokenStore;
class CurrentUser;

// The account's session: automatic sign-in at start-up, refreshing the signed-in user and
// signing out. The stored token is only ever removed by signing out or by the user's choice
// after a failed automatic sign-in. Dialogs are the screens' business: this controller
// announces them with signals and carries out the user's answer.
class AuthController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)

public:
    AuthController(TokenStore &tokens, ApiService &api, CurrentUser &users, Navigator &navigator,
        SnackbarBus &snackbars, QObject *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }

    // Token → getUserInfo → /home with the user set; no token → /login; any failure →
    // autoLoginFailed (the token stays). A second call replaces a run still under way.
    Q_INVOKABLE void tryAutoLogin();
    // Fetches the user again; failures keep the previous user and only inform.
    Q_INVOKABLE void refreshUserData();
    // Asks for the sign-out confirmation (logoutConfirmationRequested).
    Q_INVOKABLE void logout();
    // The confirmation's "Confirm": signs out, then says so.
    Q_INVOKABLE void confirmLogout();
    // Removes the token, clears the user and leaves only the login screen. The name is the
    // one the screens' dialogs are written against.
    Q_INVOKABLE void _clearSessionAndGoToLogin();

    static AuthController *create(QQmlEngine *engine, QJSEngine *);

signals:
    void autoLoginFailed();
    void logoutConfirmationRequested();
    void refreshingChanged();
    void refreshFinished();

private:
    void clearSession(std::function<void()> then);
    void setRefreshing(bool refreshing);

    TokenStore &m_tokens;
    SignedInApi m_signedIn;
    CurrentUser &m_users;
    Navigator &m_navigator;
    SnackbarBus &m_snackbars;
    bool m_refreshing = false;
    RequestHandle m_autoLogin;
    RequestHandle m_refresh;
};
