/*
 * Assembles a User-Agent string on each call from the application version, the guest values copied
 * from the settings at construction, and the user the supplier reports at that moment.
 */
#include "data/remote/UserAgentInterceptor.h"

#include "config/DeploymentSettings.h"

#include <QCoreApplication>
#include <QNetworkRequest>

UserAgentInterceptor::UserAgentInterceptor(UserSupplier currentUser, const DeploymentSettings &settings)
    : m_currentUser(std::move(currentUser))
    , m_guestEmail(settings.guestEmail)
    , m_decryptKey(settings.decryptKey)
{ }

QString UserAgentInterceptor::value(UserAgent::Platform platform) const
{
    UserAgent::Inputs inputs;
    inputs.version = QCoreApplication::applicationVersion();
    inputs.guestEmail = m_guestEmail;
    inputs.decryptKey = m_decryptKey;
    // Calling an empty std::function throws, so without a supplier inputs.user keeps its default.
    if (m_currentUser)
        inputs.user = m_currentUser();
    return UserAgent::build(platform, inputs);
}

void UserAgentInterceptor::operator()(QNetworkRequest &request) const
{
    request.setHeader(QNetworkRequest::UserAgentHeader, value(UserAgent::Platform::Service));
}
