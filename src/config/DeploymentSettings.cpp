/*
 * Builds the deployment settings by laying INI files over the built-in defaults. loadFrom()
 * applies the shipped file first and then each override in order, so the last file to give an
 * accepted value for a key wins. applyFile() changes just the keys a file contains, and checked
 * values that fail leave the earlier one in place. Problems are collected in the warnings list
 * instead of stopping the load, and load() writes them to the log at the end.
 */
#include "config/DeploymentSettings.h"

#include "base/Logging.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kShippedFile = QStringLiteral(":/config/zentri.ini");

// Service hosts carry the bearer token: anything off this machine must be https.
bool acceptServiceUrl(const QUrl &url, const QString &key, QStringList &warnings)
{
    if (!url.isValid() || url.host().isEmpty()) {
        warnings << QStringLiteral("%1: not a valid URL; keeping the previous value").arg(key);
        return false;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme == QLatin1String("http") && DeploymentSettings::isLoopback(url))
        return true;
    // User info is removed from the URL so that a name or password in it does not reach the log.
    warnings << QStringLiteral("%1: %2 is neither https nor on loopback; keeping the previous value")
                    .arg(key, url.toDisplayString(QUrl::RemoveUserInfo));
    return false;
}

void applyFile(DeploymentSettings &s, const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        s.warnings << QStringLiteral("%1: could not be read").arg(path);
        return;
    }
    // A key that is present but empty still counts: it replaces the earlier value with an empty
    // string.
    const auto str = [&](const char *key, QString &target) {
        const QString k = QString::fromLatin1(key);
        if (ini.contains(k))
            target = ini.value(k).toString().trimmed();
    };
    const auto serviceUrl = [&](const char *key, QUrl &target) {
        const QString k = QString::fromLatin1(key);
        if (!ini.contains(k))
            return;
        QUrl url(ini.value(k).toString().trimmed());
        // No trailing slash: operation paths begin with one.
        if (url.path().endsWith(QLatin1Char('/')))
            url.setPath(url.path().chopped(1));
        if (acceptServiceUrl(url, k, s.warnings))
            target = url;
    };
    const auto plainUrl = [&](const char *key, QUrl &target) {
        const QString k = QString::fromLatin1(key);
        if (ini.contains(k))
            target = QUrl(ini.value(k).toString().trimmed());
    };
    const auto key32 = [&](const char *key, QByteArray &target) {
        const QString k = QString::fromLatin1(key);
        if (!ini.contains(k))
            return;
        // The length is counted in UTF-8 bytes after trimming, so a character outside ASCII counts
        // as more than one. The text is used as it stands, without hex or Base64 decoding.
        const QByteArray value = ini.value(k).toString().trimmed().toUtf8();
        if (value.size() != 32) {
            s.warnings << QStringLiteral("%1: must be 32 bytes; keeping the previous value").arg(k);
            return;
        }
        target = value;
    };

    serviceUrl("service/baseUrl", s.serviceBaseUrl);
    serviceUrl("service/replayHost", s.replayHost);
    if (ini.contains(QStringLiteral("service/requestSilenceTimeout"))) {
        // toInt() returns 0 for text it can't parse, and ok tells that apart from a written 0.
        // "30" is accepted, while "0", "-5" and "1.5" give a warning.
        bool ok = false;
        const int seconds = ini.value(QStringLiteral("service/requestSilenceTimeout")).toInt(&ok);
        if (ok && seconds > 0)
            s.requestSilenceTimeout = std::chrono::seconds(seconds);
        else
            s.warnings << QStringLiteral("service/requestSilenceTimeout: must be a whole number of seconds above 0; "
                                         "keeping the previous value");
    }
    serviceUrl("tmdb/apiOrigin", s.tmdbApiOrigin);
    serviceUrl("tmdb/imageOrigin", s.tmdbImageOrigin);
    str("tmdb/apiKey", s.tmdbApiKey);
    str("session/guestEmail", s.guestEmail);
    str("vlc/streamingHost", s.vlcStreamingHost);
    // These links skip the https and loopback check and replace the earlier value whatever they
    // hold.
    plainUrl("social/facebook", s.facebookUrl);
    plainUrl("social/tiktok", s.tiktokUrl);
    plainUrl("social/telegram", s.telegramUrl);
    key32("crypto/key", s.decryptKey);
    key32("crypto/velaKey", s.velaKey);
    key32("crypto/playlistKey", s.playlistKey);
}

} // namespace

bool DeploymentSettings::isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

DeploymentSettings DeploymentSettings::loadFrom(const QStringList &overrideFiles)
{
    DeploymentSettings s;
    applyFile(s, kShippedFile);
    for (const QString &path : overrideFiles) {
        if (path.isEmpty())
            continue;
        // QSettings treats a file that doesn't exist as an empty one without an error, so a
        // mistyped path has to be caught here.
        if (!QFileInfo::exists(path)) {
            s.warnings << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        applyFile(s, path);
    }
    return s;
}

DeploymentSettings DeploymentSettings::load()
{
    QStringList files;
    const QString userFile
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/zentri.ini");
    // The user file is optional, so it is added just when present; otherwise loadFrom() would warn
    // about it on each start.
    if (QFileInfo::exists(userFile))
        files << userFile;
    // Comes last and so overrides the user file. When the variable is unset this adds an empty
    // path, which loadFrom() skips without a warning.
    files << qEnvironmentVariable("ZENTRI_CONFIG");
    DeploymentSettings s = loadFrom(files);
    for (const QString &w : std::as_const(s.warnings))
        qCWarning(lcConfig).noquote() << w;
    return s;
}
