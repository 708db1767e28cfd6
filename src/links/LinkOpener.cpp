/*
 * Both entry points trim the link and test its kind before open() sees it. open() then tries the
 * desktop, the in-app page for web links, and last the snackbar. A refused link and a failed one
 * both return false, but only the failed one shows a message.
 */
#include "links/LinkOpener.h"

#include "base/AppContext.h"
#include "navigation/Navigator.h"
#include "platform/ExternalLinks.h"
#include "state/SnackbarBus.h"

#include <QDesktopServices>
#include <QUrl>

LinkOpener::LinkOpener(Navigator &navigator, SnackbarBus &snackbars, DesktopOpener desktop, QObject *parent)
    : QObject(parent)
    , m_navigator(&navigator)
    , m_snackbars(&snackbars)
    , m_desktop(desktop ? std::move(desktop) : DesktopOpener(&QDesktopServices::openUrl))
{ }

LinkOpener *LinkOpener::create(QQmlEngine *, QJSEngine *)
{
    // One per engine, owned by it; the navigator and the snackbars are the application's.
    return new LinkOpener(*AppContext::instance().navigator(), *AppContext::instance().snackbarBus());
}

bool LinkOpener::openWebLink(const QString &link)
{
    return ExternalLinks::isWebLink(QUrl(link.trimmed())) && open(link.trimmed());
}

bool LinkOpener::openReplyLink(const QString &link)
{
    return ExternalLinks::isReplyLink(QUrl(link.trimmed())) && open(link.trimmed());
}

bool LinkOpener::open(const QString &link)
{
    const QUrl url(link);
    if (m_desktop(url))
        return true;
    if (ExternalLinks::isWebLink(url) && m_navigator) {
        // pushNamed() also returns false when the host reports, while handling the push, that the
        // screen could not be built, so the snackbar still follows.
        if (m_navigator->pushNamed(QStringLiteral("/web-view"), QVariantMap { { QStringLiteral("url"), link } }))
            return true;
    }
    if (m_snackbars)
        m_snackbars->show(QStringLiteral("Error"), QStringLiteral("Could not launch ") + link);
    return false;
}
