#include "support/TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

void TestEnvironment::isolate()
{
    // A home of this process's own, whoever started it, so test programs can run side by
    // side; removed when the process ends.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zentri-test-home-XXXXXX"));
    static const bool pointed = [] {
        const QByteArray path = QFile::encodeName(home.path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv("XDG_DATA_HOME", path + "/.local/share");
        qputenv("XDG_CACHE_HOME", path + "/.cache");
        qputenv("XDG_STATE_HOME", path + "/.local/state");
        return home.isValid();
    }();
    if (!pointed)
        qFatal("No temporary home folder for the test");

    QStandardPaths::setTestModeEnabled(true);
    for (auto location :
        { QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation }) {
        const QString path = QStandardPaths::writableLocation(location);
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
}

DeploymentSettings TestEnvironment::settings(const QString &serviceBaseUrl)
{
    DeploymentSettings s = DeploymentSettings::loadFrom({});
    // Without a fixture the service is a closed port: a sandbox or app left running on the
    // shipped ports must not answer a test.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    s.serviceBaseUrl = serviceBaseUrl.isEmpty() ? QUrl(QStringLiteral("http://127.0.0.1:9/api")) : QUrl(serviceBaseUrl);
    s.replayHost = nowhere;
    s.tmdbApiOrigin = nowhere;
    s.tmdbImageOrigin = nowhere;
    return s;
}
