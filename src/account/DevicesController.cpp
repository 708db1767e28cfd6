/*
 * Keeps the last device list that arrived and builds the QML maps from it on demand. A failed
 * fetch leaves that list in place, so the views still have the previous entries beside the error.
 * Removing a device does not edit the list: an accepted removal starts a new fetch, and the
 * entries change only when its answer arrives.
 */
#include "account/DevicesController.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/DeviceInfo.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

DevicesController::DevicesController(
    ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, const DeviceInfo *thisComputer, QObject *parent)
    : RequestController(parent)
    , m_signedIn(api, tokens)
    , m_snackbars(snackbars)
    , m_thisComputer(thisComputer)
{ }

QString DevicesController::thisDeviceId() const
{
    // The optional tells "not read yet" from "read, but no usable id", so an empty result is
    // remembered as well. For example, "unknown_linux" is stored as an empty text and the identity
    // is not asked for again.
    if (!m_thisDeviceId) {
        const QString id = m_thisComputer ? m_thisComputer->identity().androidid : QString();
        // A stand-in id ("unknown", "unknown_linux") would match every computer without one.
        m_thisDeviceId = id.startsWith(QLatin1String("unknown")) ? QString() : id;
    }
    return *m_thisDeviceId;
}

DevicesController *DevicesController::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().shared<DevicesController>());
}

bool DevicesController::isEmptyEntry(const Device &device)
{
    // Only absent members count: an entry whose name is an empty text, or whose id is 0, is not
    // empty.
    return !device.id && !device.type && !device.name && !device.model && !device.userid && !device.androidid;
}

QVariantList DevicesController::devices() const
{
    QVariantList list;
    if (!m_answer)
        return list;
    // An empty id must mark no entry, hence the isEmpty test below: without it a device with an
    // empty androidid would match. A missing androidid equals no text.
    const QString thisId = thisDeviceId();
    for (const Device &device : m_answer->devices) {
        list << QVariantMap {
            { QStringLiteral("id"), device.id ? QVariant(*device.id) : QVariant::fromValue(nullptr) },
            { QStringLiteral("type"), device.type.value_or(QString()) },
            { QStringLiteral("name"), device.name.value_or(QString()) },
            { QStringLiteral("model"), device.model.value_or(QString()) },
            { QStringLiteral("userid"), device.userid.value_or(QString()) },
            { QStringLiteral("androidid"), device.androidid.value_or(QString()) },
            { QStringLiteral("isEmpty"), isEmptyEntry(device) },
            { QStringLiteral("isThisDevice"), !thisId.isEmpty() && device.androidid == thisId },
        };
    }
    return list;
}

int DevicesController::nonEmptyCount() const
{
    if (!m_answer)
        return 0;
    // Of three entries with one null entry this gives 2, while devices() still lists all three.
    return int(std::count_if(m_answer->devices.cbegin(), m_answer->devices.cend(),
        [](const Device &device) { return !isEmptyEntry(device); }));
}

void DevicesController::fetchDevices()
{
    setLoading();
    m_fetch = m_signedIn.getDevices(this, [this](ApiResult<DeviceListResponse> result) {
        if (result) {
            // Stored before setDone, so views that react to the new state read the new list.
            m_answer = *result;
            setDone();
        } else {
            setFailed(result.error());
        }
        emit fetchFinished();
    });
}

void DevicesController::removeDevice(qint64 id)
{
    const auto notice = QStringLiteral("အသိပေးချက်");
    // Every removal runs to its end: each one the user asked for is carried out and reported.
    m_signedIn
        .logoutDevice(id, this,
            [this, id, notice](ApiResult<RegisterResponse> result) {
                if (!result) {
                    m_snackbars.showTopError(notice, friendlyApiError(result.error()));
                } else if (result->success) {
                    m_snackbars.showTopSuccess(QStringLiteral("Success"), result->message);
                    fetchDevices();
                } else {
                    m_snackbars.showTopError(
                        QStringLiteral("Error!"), friendlyApiError(ApiError::caller(result->message)));
                }
                // Several removals can run at once, so the id tells a view which one ended.
                emit removeFinished(id);
            })
        .release();
}
