#include "data/remote/UserAgentInterceptor.h"

#include "config/DeploymentSettings.h"
#include "providers/UserProvider.h"

#include <QCoreApplication>
#include <QNetworkRequest>

UserAgentInterceptor::UserAgentInterceptor(const UserProvider &users, const DeploymentSettings &settings)
    : m_users(users), m_guestEmail(settings.guestEmail), m_decryptKey(settings.decryptKey)
{
}

QString UserAgentInterceptor::value(UserAgent::Platform platform) const
{
    UserAgent::Inputs inputs;
    inputs.version = QCoreApplication::applicationVersion();
    inputs.guestEmail = m_guestEmail;
    inputs.decryptKey = m_decryptKey;
    if (const auto &user = m_users.user())
        inputs.user = UserAgent::SignedInUser { user->email, user->plan };
    return UserAgent::build(platform, inputs);
}

void UserAgentInterceptor::operator()(QNetworkRequest &request) const
{
    request.setHeader(QNetworkRequest::UserAgentHeader, value(UserAgent::Platform::Service));
}
