#include "support/TestEnvironment.h"


#include <QDir>
#include <QStandardPaths>

void TestEnvironment::isolate()
{
    QStandardPaths::setTestModeEnabled(true);
    for (auto location : { QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
                           QStandardPaths::CacheLocation }) {
        const QString path = QStandardPaths::writableLocation(location);
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
}

DeploymentSettings TestEnvironment::settings(const QString &serviceBaseUrl)
{
    DeploymentSettings s = DeploymentSettings::loadFrom({});
    if (!serviceBaseUrl.isEmpty())
        s.serviceBaseUrl = QUrl(serviceBaseUrl);
    return s;
}
