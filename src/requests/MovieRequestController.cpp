/*
 * Sends one movie request at a time and reports its outcome as a SimpleResponse. A signed-out user
 * is refused at once, before the sending flag is raised. Otherwise the service's answer comes back
 * through finish, which lowers the flag, runs the accepted callback on success and then tells the
 * caller.
 */
#include "requests/MovieRequestController.h"

#include "account/CurrentUser.h"
#include "data/remote/ApiService.h"

#include <QJsonDocument>
#include <QJsonObject>

MovieRequestController::MovieRequestController(
    ApiService &api, TokenStore &tokens, const CurrentUser &user, std::function<void()> accepted, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
    , m_user(user)
    , m_accepted(std::move(accepted))
{ }

SimpleResponse MovieRequestController::answerForFailure(const ApiError &error)
{
    if (error.kind == ApiError::Kind::BadResponse) {
        const QJsonDocument body = QJsonDocument::fromJson(error.body);
        const QJsonValue message = body.object().value(QLatin1String("message"));
        // Only a JSON object with a text message supplies the wording: {"message":"Already
        // requested"} gives that text, while {"message":5} or a body that is not JSON falls
        // through to the general text below.
        if (body.isObject() && message.isString())
            return { false, message.toString() };
    }
    return { false, QStringLiteral("Something went wrong: ") + error.message };
}

void MovieRequestController::finish(const Done &done, const SimpleResponse &answer)
{
    // Cleared before the callbacks, so code they run sees isSending() as false.
    m_sending = false;
    emit sendingChanged();
    if (answer.success && m_accepted)
        m_accepted();
    done(answer);
}

void MovieRequestController::saveRequest(
    const QString &movieName, const QString &year, const QString &language, Done done)
{
    // The ignored call's `done` is never run, so its caller gets no answer.
    if (m_sending)
        return;
    if (!m_user.isSignedIn())
        return done({ false, QStringLiteral("Unauthorized") });
    m_sending = true;
    emit sendingChanged();
    m_send
        = m_signedIn.saveRequestMovie(movieName, year, language, this, [this, done](ApiResult<SimpleResponse> result) {
              if (!result && SignedInApi::isSignedOut(result.error()))
                  return finish(done, { false, QStringLiteral("Token not found") });
              finish(done, result ? *result : answerForFailure(result.error()));
          });
}
