/*
 * Runs the start-up as a chain that ends either in a signal for a dialog or in tryAutoLogin().
 * Without a connection it stops at noInternet() until the screen calls in again. A failed update
 * check or an unknown version is only logged and never keeps the user from signing in.
 */
#include "account/SplashController.h"

#include "account/AuthController.h"
#include "account/UpdateOffers.h"
#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/Connectivity.h"
#include "util/UpdateRule.h"

#include <QCoreApplication>
#include <QDebug>

SplashController::SplashController(QObject *parent)
    : SplashController(*AppContext::instance().connectivity(), *AppContext::instance().apiService(),
        *AppContext::instance().shared<AuthController>(), QCoreApplication::applicationVersion(), parent)
{
    // announce() takes only the version, the first of the signal's four arguments. The other
    // constructor makes no such connection.
    if (auto *offers = AppContext::instance().shared<UpdateOffers>())
        connect(this, &SplashController::updateAvailable, offers, &UpdateOffers::announce);
}

SplashController::SplashController(
    Connectivity &connectivity, ApiService &api, AuthController &auth, QString localVersion, QObject *parent)
    : QObject(parent)
    , m_connectivity(connectivity)
    , m_api(api)
    , m_auth(auth)
    , m_localVersion(std::move(localVersion))
{ }

void SplashController::_checkConnectivityAndProceed()
{
    if (!m_connectivity.isConnected()) {
        emit noInternet();
        return;
    }
    checkForUpdate();
}

void SplashController::checkForUpdate()
{
    // Without a local version there is nothing to compare, so the request is skipped.
    if (m_localVersion.isEmpty()) {
        qWarning().noquote() << "Error checking for update: the application version is unknown";
        _proceedToLogin();
        return;
    }
    m_updateCheck = m_api.checkMacUpdate(this, [this](ApiResult<MacUpdate> result) {
        if (!result) {
            qWarning().noquote() << "Error checking for update: " + result.error().toString();
            _proceedToLogin();
            return;
        }
        // An offer ends the chain here; sign-in then waits until the screen calls
        // _proceedToLogin().
        if (UpdateRule::shouldOfferUpdate(m_localVersion, result->macversion, int(result->macshow))) {
            emit updateAvailable(result->macversion, result->macdl, UpdateRule::changelogLines(result->macstatus),
                UpdateRule::canPostpone(int(result->macforce)));
            return;
        }
        _proceedToLogin();
    });
}

void SplashController::_proceedToLogin()
{
    m_auth.tryAutoLogin();
}
