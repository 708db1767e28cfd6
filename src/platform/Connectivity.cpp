/*
 * Reads Qt's reachability value, loading its backend on the first call, and treats every state
 * except Disconnected as connected.
 */
#include "platform/Connectivity.h"

#include "base/Logging.h"

#include <QNetworkInformation>

bool SystemConnectivity::isConnected()
{
    if (!m_backendTried) {
        // Set before the load, so a failure is neither retried nor logged again.
        m_backendTried = true;
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            qCInfo(lcApp) << "No network information backend; connectivity counts as unknown";
    }
    const auto *info = QNetworkInformation::instance();
    if (!info)
        return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}
