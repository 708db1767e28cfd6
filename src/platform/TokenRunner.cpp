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
            run->request = operation(QStringLiteral("Bearer ") + token);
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
            run->request = operation(QStringLiteral("Bearer ") + token);
    });
    return RequestHandle([run] {
        run->cancelled = true;
        run->request.cancel();
    });
}
