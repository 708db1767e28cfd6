/*
 * Sends one registration at a time and keeps the service's answer for the screen to read.
 */
#include "account/RegisterController.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"

RegisterController::RegisterController(QObject *parent)
    : RegisterController(*AppContext::instance().apiService(), parent)
{ }

RegisterController::RegisterController(ApiService &api, QObject *parent)
    : RequestController(parent)
    , m_api(api)
{ }

void RegisterController::registerAccount(const QString &name, const QString &email, const QString &password)
{
    if (isLoading())
        return;
    // Only this flag is reset: the success and message of an earlier attempt stay in place and
    // mean nothing while it is false, also after a failed request.
    m_hasAnswer = false;
    setLoading();
    m_request = m_api.registerUser(name, email, password, this, [this](ApiResult<RegisterResponse> result) {
        if (!result) {
            setFailed(result.error());
            return;
        }
        m_hasAnswer = true;
        m_succeeded = result->success;
        // A refusal is an error text like any other; an acceptance is the service's own words.
        m_message = result->success ? result->message : friendlyApiError(ApiError::caller(result->message));
        // Comes last, so that the three fields are complete when the state changes.
        setDone();
    });
}
