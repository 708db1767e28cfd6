#include "platform/TokenRunner.h"

#include "platform/TokenStore.h"

#include <memory>

namespace {

// One run: the request once the token is known. A released run lets that request finish.
struct Run
{
    bool cancelled = false;
    RequestHandle request;
    ~Run() { request.release(); }

    // Starts the operation with the header value. Cancelled while the operation ran (its
    // caller may close a screen in response to something the operation did), the request it
    // returns is ended at once rather than left to run unowned.
    void start(const TokenRunner::Operation &operation, const QString &token)
    {
        request = operation(QStringLiteral("Bearer ") + token);
        if (cancelled)
            request.cancel();
    }
};

} // namespace

RequestHandle TokenRunner::run(QObject *context, Operation operation, NoToken noToken) const
{
    auto run = std::make_shared<Run>();
    m_tokens.readToken(
        context, [run, operation = std::move(operation), noToken = std::move(noToken)](const QString &token) {
            if (run->cancelled)
                return;
            if (token.isEmpty()) {
                if (noToken)
                    noToken(ApiError::caller(kNoTokenText));
                return;
            }
            run->start(operation, token);
        });
    return RequestHandle([run] {
        run->cancelled = true;
        run->request.cancel();
    });
}

RequestHandle TokenRunner::runOrGuest(QObject *context, Operation operation) const
{
    auto run = std::make_shared<Run>();
    m_tokens.readToken(context, [run, operation = std::move(operation)](const QString &token) {
        if (!run->cancelled)
            run->start(operation, token);
    });
    return RequestHandle([run] {
        run->cancelled = true;
        run->request.cancel();
    });
}
