#pragma once

#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QString>
#include <functional>

class TokenStore;

// Runs an operation that needs the signed-in user's bearer token: takes the token from the
// TokenStore, fails with "Authentication Token not found." when there is none (nothing is
// sent), and otherwise hands the operation the whole header value, "Bearer " + token.
//
//   m_fetch = m_signedIn.run(this, [this](const QString &authorization) {
//       return m_api.getDevices(authorization, this, [this](ApiResult<DeviceListResponse> r) { ... });
//   }, [this](const ApiError &noToken) { setFailed(noToken); });
//
// Both callbacks run only while `context` lives. The returned handle covers the token read
// and the request it starts: cancelling it ends whichever is under way.
class TokenRunner
{
public:
    using Operation = std::function<RequestHandle(const QString &authorization)>;
    using NoToken = std::function<void(const ApiError &error)>;

    static inline const QString kNoTokenText = QStringLiteral("Authentication Token not found.");

    explicit TokenRunner(TokenStore &tokens)
        : m_tokens(tokens)
    { }

    RequestHandle run(QObject *context, Operation operation, NoToken noToken) const;
    // For operations the service also answers for guests: without a token the operation
    // still runs, with "Bearer " alone.
    RequestHandle runOrGuest(QObject *context, Operation operation) const;

private:
    TokenStore &m_tokens;
};
