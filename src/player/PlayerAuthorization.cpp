/*
 * Chooses where the token comes from and passes on a finished header value, so callers never add
 * the "Bearer " prefix themselves.
 */
#include "player/PlayerAuthorization.h"

#include "base/AppContext.h"
#include "platform/TokenStore.h"

void withPlayerAuthorization(const QString &explicitToken, QObject *context,
                             std::function<void(const QString &authorization)> done)
{
    const auto bearer = [](const QString &token) {
        return token.isEmpty() ? QString() : QStringLiteral("Bearer ") + token;
    };
    // On this path `done` runs before the function returns; with a store it is called from the
    // token read instead.
    if (!explicitToken.isEmpty() || !AppContext::exists() || !AppContext::instance().tokenStore()) {
        done(bearer(explicitToken));
        return;
    }
    AppContext::instance().tokenStore()->readToken(
        context, [done = std::move(done), bearer](const QString &token) { done(bearer(token)); });
}
