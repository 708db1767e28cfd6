#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Opens links, files and folders with the desktop's own applications.
class ExternalLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Only http and https links reach the browser; anything else is refused.
    Q_INVOKABLE static bool isWebLink(const QUrl &url);
    Q_INVOKABLE static bool openInBrowser(const QString &link);
    // Links inside the assistant's replies: web links and mail addresses (http, https,
    // mailto); any other scheme (javascript:, file:, data:, the app's own) is refused.
    Q_INVOKABLE static bool isReplyLink(const QUrl &url);
    Q_INVOKABLE static bool openReplyLink(const QString &link);
    // Opens a local file with its default application.
    Q_INVOKABLE static bool openFile(const QString &path);
    // Shows the folder that holds a file (or the folder itself).
    Q_INVOKABLE static bool revealFolder(const QString &path);
};
