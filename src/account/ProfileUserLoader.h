#pragma once

#include "platform/SignedInApi.h"
#include "state/RequestController.h"

class ApiService;
class CurrentUser;

// The profile screen's user. A screen opened while no user is known (a sign-in whose answer
// carried none) asks the service for it once, through ensureUser(); a failure, or an answer
// without a user, leaves the state failed with the reason, and retry() asks again. Nothing is
// asked while a user is known. Belongs to the screen; a late answer dies with it.
class ProfileUserLoader : public RequestController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProfileUserLoader(QObject *parent = nullptr); // the application's own parts
    ProfileUserLoader(TokenStore &tokens, ApiService &api, CurrentUser &users, QObject *parent = nullptr);

    // Asks for the user when none is known and nothing was asked yet.
    Q_INVOKABLE void ensureUser();
    // Asks again (the screen's Retry).
    Q_INVOKABLE void retry();

private:
    void fetch();

    SignedInApi m_signedIn;
    CurrentUser &m_users;
    bool m_asked = false;
    RequestHandle m_fetch;
};
