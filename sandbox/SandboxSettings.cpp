/*
 * Builds the settings by laying INI files over the built-in defaults, each later file replacing
 * just the keys it contains. Problems do not stop the load: they are collected as warnings and the
 * value from the earlier layer stays in force.
 */
#include "SandboxSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

void applyFile(SandboxSettings &s, const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        s.warnings << QStringLiteral("%1: could not be read").arg(path);
        return;
    }
    // A key that is present but empty still overwrites the earlier value; only an absent key
    // leaves it alone.
    const auto text = [&](const char *key, QString &target) {
        const QString k = QString::fromLatin1(key);
        if (ini.contains(k))
            target = ini.value(k).toString().trimmed();
    };
    const auto url = [&](const char *key, QUrl &target) {
        const QString k = QString::fromLatin1(key);
        if (ini.contains(k))
            target = QUrl(ini.value(k).toString().trimmed());
    };
    const auto number = [&](const char *key, auto &target) {
        const QString k = QString::fromLatin1(key);
        if (!ini.contains(k))
            return;
        bool ok = false;
        // Whole numbers only: "12.5" or an empty value adds a warning and changes nothing.
        const qlonglong v = ini.value(k).toString().trimmed().toLongLong(&ok);
        if (ok)
            target = static_cast<std::remove_reference_t<decltype(target)>>(v);
        else
            s.warnings << QStringLiteral("%1: not a number; keeping the previous value").arg(k);
    };
    const auto key32 = [&](const char *key, QByteArray &target) {
        const QString k = QString::fromLatin1(key);
        if (!ini.contains(k))
            return;
        const QByteArray v = ini.value(k).toString().trimmed().toUtf8();
        // The length is counted in UTF-8 bytes, so a non-ASCII character takes more than one of
        // the 32. The warning gives the setting's name and not its value.
        if (v.size() == 32)
            target = v;
        else
            s.warnings << QStringLiteral("%1: must be 32 bytes; keeping the previous value").arg(k);
    };

    url("service/baseUrl", s.serviceBaseUrl);
    url("service/replayHost", s.replayHost);
    url("tmdb/apiOrigin", s.tmdbApiOrigin);
    text("tmdb/apiKey", s.tmdbApiKey);
    key32("crypto/key", s.decryptKey);
    key32("crypto/velaKey", s.velaKey);
    key32("crypto/playlistKey", s.playlistKey);
    text("sandbox/demoEmail", s.demoEmail);
    text("sandbox/demoPassword", s.demoPassword);
    number("sandbox/seed", s.seed);
    text("sandbox/macVersion", s.macVersion);
    number("sandbox/macShow", s.macShow);
    number("sandbox/macForce", s.macForce);
    number("sandbox/largeDownloadMiB", s.largeDownloadMiB);
    number("sandbox/catalogueMovies", s.catalogueMovies);
}

} // namespace

SandboxSettings SandboxSettings::load(const QString &extraFile)
{
    SandboxSettings s;
    applyFile(s, QStringLiteral(":/config/zentri.ini"));
    // The order decides precedence: the explicit file comes last and wins over the environment's
    // file.
    for (const QString &path : { qEnvironmentVariable("ZENTRI_CONFIG"), extraFile }) {
        if (path.isEmpty())
            continue;
        // QSettings treats a missing file as an empty one without an error, so a mistyped path
        // would go unnoticed without this test.
        if (!QFileInfo::exists(path)) {
            s.warnings << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        applyFile(s, path);
    }
    // Checked after all the layers, so an empty sandbox/macVersion in a file also selects the
    // application's own version.
    if (s.macVersion.isEmpty())
        s.macVersion = QStringLiteral(ZENTRI_APP_VERSION);
    return s;
}

QString SandboxSettings::apiPath() const
{
    // "/api//" becomes "/api" and "/" becomes empty. Route paths bring their own leading slash, so
    // joining the two does not double it.
    QString path = serviceBaseUrl.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
