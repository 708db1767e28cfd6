/*
 * Builds the User-Agent text from the application context at the moment of the call; both public
 * functions share one builder and differ in the platform they pass.
 */
#include "player/PlayerUserAgent.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "config/DeploymentSettings.h"
#include "data/remote/UserAgentInterceptor.h"

namespace {

QString build(UserAgent::Platform platform)
{
    // Checked first because the supplier below comes from the current user; without one the bare
    // value is returned.
    if (!AppContext::exists() || !AppContext::instance().currentUser())
        return UserAgent::kBareValue;
    AppContext &context = AppContext::instance();
    return UserAgentInterceptor(context.currentUser()->userAgentSupplier(), context.settings()).value(platform);
}

} // namespace

QString PlayerUserAgent::forPlayer()
{
    return build(UserAgent::Platform::Player);
}

QString PlayerUserAgent::forStreams()
{
    return build(UserAgent::Platform::Service);
}
