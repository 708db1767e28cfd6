#pragma once

#include "util/UserAgent.h"

#include <QString>
#include <functional>
#include <optional>

class QNetworkRequest;
struct DeploymentSettings;

// Sets the User-Agent of every request of the service client from the signed-in user,
// built anew per request so that a sign-in shows on the very next request. Never fails a
// request: when the value cannot be built it is "Zentri Movie" alone.
//
// The signed-in user comes from a function asked on every request, so this client-level
// piece needs no knowledge of the holder that keeps the user. The players build the same
// value with the platform word "MAC":
//   UserAgentInterceptor(users.userAgentSupplier(), settings).value(UserAgent::Platform::Player)
class UserAgentInterceptor
{
public:
    // Answers the signed-in user, or nothing for a guest.
    using UserSupplier = std::function<std::optional<UserAgent::SignedInUser>()>;

    UserAgentInterceptor(UserSupplier currentUser, const DeploymentSettings &settings);

    QString value(UserAgent::Platform platform = UserAgent::Platform::Service) const;
    void operator()(QNetworkRequest &request) const;

private:
    UserSupplier m_currentUser;
    QString m_guestEmail;
    QByteArray m_decryptKey;
};
