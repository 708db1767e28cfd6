/*
 * Hands links, files and folders to the desktop through QDesktopServices after turning away
 * unsuitable ones. The link openers trim and parse their text, then ask isWebLink or isReplyLink;
 * the path openers look at the disk through QFileInfo. False means a refusal or a failed launch.
 */
#include "platform/ExternalLinks.h"

#include "base/Logging.h"

#include <QDesktopServices>
#include <QFileInfo>

bool ExternalLinks::isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host test turns away text such as "https:page", which has a web scheme but names no
    // server.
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

bool ExternalLinks::isReplyLink(const QUrl &url)
{
    if (isWebLink(url))
        return true;
    // A mail link needs an address; "mailto:" alone opens an empty mail for nobody.
    return url.isValid() && url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
        && url.path().contains(QLatin1Char('@'));
}

bool ExternalLinks::openReplyLink(const QString &link)
{
    const QUrl url(link.trimmed());
    if (!isReplyLink(url)) {
        qCWarning(lcUi) << "Refusing to open a reply link that is neither a web nor a mail link";
        return false;
    }
    if (QDesktopServices::openUrl(url))
        return true;
    qCWarning(lcUi) << "Could not launch a reply link";
    return false;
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
    // For /a/b.txt this gives /a, so the folder can be shown even after the file in it is gone.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
