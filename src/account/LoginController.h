#pragma once

#include "state/RequestController.h"
#include "util/RequestHandle.h"

class ApiService;
class TokenStore;
class CurrentUser;

// Signs an account in: login → token stored (and written) → user set → done. A refused
// login (success false) fails with "Email Or Password မှားနေပါသည်။". Created by the login
// screen; an answer that arrives after the screen closed is dropped with it.
class LoginController : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    // True once the last login was accepted and its token stored.
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY stateChanged)

public:
    explicit LoginController(QObject *parent = nullptr); // the application's own parts
    LoginController(ApiService &api, TokenStore &tokens, CurrentUser &users, QObject *parent = nullptr);

    bool succeeded() const { return m_succeeded; }

    // Sends the e-mail and password exactly as given (the screen trims the e-mail).
    Q_INVOKABLE void login(const QString &email, const QString &password);

private:
    void fail(const ApiError &error);

    ApiService &m_api;
    TokenStore &m_tokens;
    CurrentUser &m_users;
    bool m_succeeded = false;
    RequestHandle m_request;
};
