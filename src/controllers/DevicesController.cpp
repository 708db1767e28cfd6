/*
 * Fetches the account's device list for QML and logs out single devices. Both actions first read
 * the token asynchronously, then call the service with it as a bearer token, and report their end
 * through a signal. The last successful answer stays in m_answer, from which devices() and
 * nonEmptyCount() are computed on every call. A successful removal starts a new fetch instead of
 * editing that answer.
 */
#include "controllers/DevicesController.h"

#include "app/AppContext.h"
#include "controllers/SnackbarBus.h"
#include "data/remote/ApiService.h"
#include "platform/TokenStore.h"

namespace {
const QString kNoToken = QStringLiteral("Authentication Token not found.");
}

DevicesController::DevicesController(ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, QObject *parent)
    : RequestController(parent)
    , m_api(api)
    , m_tokens(tokens)
    , m_snackbars(snackbars)
{
}

DevicesController *DevicesController::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().devicesController());
}

// Empty means that none of the six fields is set. A name set to an empty string still counts as
// content.
bool DevicesController::isEmptyEntry(const Device &device)
{
    return !device.id && !device.type && !device.name && !device.model && !device.userid && !device.androidid;
}

// Empty until a first fetch succeeds. A failed fetch does not overwrite m_answer, so the earlier
// devices stay listed.
QVariantList DevicesController::devices() const
{
    QVariantList list;
    if (!m_answer)
        return list;
    for (const Device &device : m_answer->devices) {
        // An absent id becomes null, so that QML can tell it from a number; absent texts become
        // empty strings.
        list << QVariantMap {
            { QStringLiteral("id"), device.id ? QVariant(*device.id) : QVariant::fromValue(nullptr) },
            { QStringLiteral("type"), device.type.value_or(QString()) },
            { QStringLiteral("name"), device.name.value_or(QString()) },
            { QStringLiteral("model"), device.model.value_or(QString()) },
            { QStringLiteral("userid"), device.userid.value_or(QString()) },
            { QStringLiteral("androidid"), device.androidid.value_or(QString()) },
            { QStringLiteral("isEmpty"), isEmptyEntry(device) },
        };
    }
    return list;
}

int DevicesController::nonEmptyCount() const
{
    if (!m_answer)
        return 0;
    return int(std::count_if(m_answer->devices.cbegin(), m_answer->devices.cend(),
                             [](const Device &device) { return !isEmptyEntry(device); }));
}

void DevicesController::fetchDevices()
{
    // Two views may ask at once; only the newest answer is kept.
    const quint64 generation = ++m_fetchGeneration;
    setLoading();
    m_tokens.readToken(this, [this, generation](const QString &token) {
        // Checked here and again after the request, as a newer call may start during either wait.
        // If call 2 starts while call 1 waits, the counter is 2 and call 1 ends silently, without
        // fetchFinished.
        if (generation != m_fetchGeneration)
            return;
        if (token.isEmpty()) {
            setFailed(ApiError::caller(kNoToken));
            emit fetchFinished();
            return;
        }
        m_api.getDevices(QStringLiteral("Bearer ") + token, this, [this, generation](ApiResult<DeviceListResponse> result) {
            if (generation != m_fetchGeneration)
                return;
            if (result) {
                // Stored before the state changes, so whoever reacts to setDone() reads the new
                // list.
                m_answer = *result;
                setDone();
            } else {
                setFailed(result.error());
            }
            emit fetchFinished();
        });
    });
}

// Each path emits removeFinished(id) once, failures included. There is no generation check, so
// removals of several devices run side by side.
void DevicesController::removeDevice(qint64 id)
{
    m_tokens.readToken(this, [this, id](const QString &token) {
        if (token.isEmpty()) {
            m_snackbars.showTopError(QStringLiteral("အသိပေးချက်"), friendlyApiError(ApiError::caller(kNoToken)));
            emit removeFinished(id);
            return;
        }
        m_api.logoutDevice(QStringLiteral("Bearer ") + token, id, this, [this, id](ApiResult<RegisterResponse> result) {
            if (!result) {
                m_snackbars.showTopError(QStringLiteral("အသိပေးချက်"), friendlyApiError(result.error()));
            } else if (result->success) {
                m_snackbars.showTopSuccess(QStringLiteral("Success"), result->message);
                // The signal below does not wait for this fetch to finish.
                fetchDevices();
            } else {
                m_snackbars.showTopError(QStringLiteral("Error!"), result->message);
            }
            emit removeFinished(id);
        });
    });
}
