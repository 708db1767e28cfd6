#pragma once

#include "util/UserAgent.h"

#include <QString>

class QNetworkRequest;
class UserProvider;
struct DeploymentSettings;

// Sets the User-Agent of every request of the service client from the signed-in user,
// built anew per request so that a sign-in shows on the very next request. Never fails a
// request: when the value cannot be built it is "Zentri Movie" alone.
//
// The players build the same value with the platform word "MAC":
//   UserAgentInterceptor(ctx.userProvider(), ctx.settings()).value(UserAgent::Platform::Player)
class UserAgentInterceptor
{
public:
    UserAgentInterceptor(const UserProvider &users, const DeploymentSettings &settings);

    QString value(UserAgent::Platform platform = UserAgent::Platform::Service) const;
    void operator()(QNetworkRequest &request) const;

private:
    const UserProvider &m_users;
    QString m_guestEmail;
    QByteArray m_decryptKey;
};
