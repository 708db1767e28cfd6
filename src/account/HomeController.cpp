/*
 * Runs two actions of one screen, each behind its own busy flag that makes a repeated click do
 * nothing. Watching sends this computer's identity with the user's id and ends in /categories or a
 * notice. Loading the devices holds no request of its own: it starts the shared controller's fetch
 * and listens once for its end.
 */
#include "account/HomeController.h"

#include "account/CurrentUser.h"
#include "account/DevicesController.h"
#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "navigation/Navigator.h"
#include "platform/DeviceInfo.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

#include <QDebug>

namespace {
const QString kNotice = QStringLiteral("အသိပေးချက်");
}

HomeController::HomeController(QObject *parent)
    : HomeController(*AppContext::instance().tokenStore(), *AppContext::instance().currentUser(),
        *AppContext::instance().apiService(), *AppContext::instance().deviceInfo(),
        *AppContext::instance().shared<DevicesController>(), *AppContext::instance().navigator(),
        *AppContext::instance().snackbarBus(), parent)
{ }

HomeController::HomeController(TokenStore &tokens, CurrentUser &users, ApiService &api, DeviceInfo &deviceInfo,
    DevicesController &devices, Navigator &navigator, SnackbarBus &snackbars, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
    , m_users(users)
    , m_deviceInfo(deviceInfo)
    , m_devices(devices)
    , m_navigator(navigator)
    , m_snackbars(snackbars)
{ }

void HomeController::setRegistering(bool registering)
{
    if (m_registering != registering) {
        m_registering = registering;
        emit registeringChanged();
    }
}

void HomeController::setLoadingDevices(bool loading)
{
    if (m_loadingDevices != loading) {
        m_loadingDevices = loading;
        emit loadingDevicesChanged();
    }
}

void HomeController::_handleWatchMovieTap()
{
    if (m_registering)
        return;
    setRegistering(true);
    // Used both when no user is held and when the service reports the session as signed out. It is
    // copied into the answer's callback, because this local is gone by the time the answer
    // arrives.
    const auto signInAgain = [this] {
        m_snackbars.show(kNotice, QStringLiteral("Login ပြန်ဝင်ပေးပါ။"));
        setRegistering(false);
    };
    const auto &user = m_users.user();
    if (!user)
        return signInAgain();
    const DeviceIdentity device = m_deviceInfo.identity();
    m_register = m_signedIn.saveDevice(device.androidid, device.type, device.name, device.model, user->userid, this,
        [this, signInAgain](ApiResult<SaveDeviceResponse> result) {
            if (!result && SignedInApi::isSignedOut(result.error()))
                return signInAgain();
            // Lowered before the outcome is looked at, so a failure or a refusal leaves the button
            // usable for another try.
            setRegistering(false);
            if (!result) {
                qWarning().noquote() << "Failed to save device: " + result.error().toString();
                m_snackbars.show(kNotice, friendlyApiError(result.error()));
                return;
            }
            // Either text lets the user through; with any other result the service's message is
            // shown and the screen stays.
            if (result->result == QLatin1String("ok") || result->result == QLatin1String("save"))
                m_navigator.pushNamed(QStringLiteral("/categories"));
            else
                m_snackbars.show(kNotice, friendlyApiError(ApiError::caller(result->message)));
        });
}

void HomeController::loadActiveDevices()
{
    if (m_loadingDevices)
        return;
    setLoadingDevices(true);
    // The controller outlives this screen; the connection goes with whichever ends first.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&m_devices, &DevicesController::fetchFinished, this, [this, connection] {
        // Makes the connection serve one load only. Left in place, it would fire again on later
        // fetches, such as the reload after a device removal. The handle is shared because the
        // lambda needs a value that exists only once connect has returned.
        disconnect(*connection);
        setLoadingDevices(false);
        // Emitted after a failed fetch too, so the receiver has to look at the devices' state.
        emit activeDevicesReady();
    });
    // Started after connecting, so that the end of the fetch cannot be missed.
    m_devices.fetchDevices();
}
