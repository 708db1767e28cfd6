#include "player/PlayerUserAgent.h"

#include "app/AppContext.h"
#include "data/remote/UserAgentInterceptor.h"

namespace {

QString build(UserAgent::Platform platform)
{
    if (!AppContext::exists() || !AppContext::instance().userProvider())
        return UserAgent::kBareValue;
    AppContext &context = AppContext::instance();
    return UserAgentInterceptor(*context.userProvider(), context.settings()).value(platform);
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
