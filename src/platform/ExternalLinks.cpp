#include "platform/ExternalLinks.h"

#include "base/Logging.h"

#include <QDesktopServices>
#include <QFileInfo>

bool ExternalLinks::isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool ExternalLinks::openInBrowser(const QString &link)
{
    const QUrl url(link.trimmed());
    if (!isWebLink(url)) {
        qCWarning(lcUi) << "Refusing to open a non-web link";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool ExternalLinks::openFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ExternalLinks::revealFolder(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
