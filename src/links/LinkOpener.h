#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <functional>

class Navigator;
class SnackbarBus;

// Opens a link the one way every screen does: with the desktop's own application first; a web
// link it cannot hand over opens in the in-app web page; when neither works, the snackbar
// "Error" / "Could not launch <link>". Links of a kind the caller does not allow are refused
// without a word (an assistant reply may carry the app's own or script links).
class LinkOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Hands a link to the desktop; true when it took it.
    using DesktopOpener = std::function<bool(const QUrl &)>;

    // `desktop` defaults to the desktop services (QDesktopServices::openUrl).
    LinkOpener(Navigator &navigator, SnackbarBus &snackbars, DesktopOpener desktop = {}, QObject *parent = nullptr);

    // http and https only (the service's pages, banners).
    Q_INVOKABLE bool openWebLink(const QString &link);
    // What an assistant reply may link to: web pages and mail addresses.
    Q_INVOKABLE bool openReplyLink(const QString &link);

    static LinkOpener *create(QQmlEngine *, QJSEngine *);

private:
    bool open(const QString &link);

    QPointer<Navigator> m_navigator;
    QPointer<SnackbarBus> m_snackbars;
    DesktopOpener m_desktop;
};
