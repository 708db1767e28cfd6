#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <functional>
#include <optional>

// Hands a deciphered stream link to VLC: the link's host is rewritten to the VLC streaming
// host, and VLC is started with that link as its one argument (an argument list, never a
// shell). The process runs on after the calling screen closes; its exit status is ignored.
class VlcLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `link` with its host (only the host part) replaced by `streamingHost`; nothing when
    // the link is not an absolute URL with a host.
    static std::optional<QString> replaceDomain(const QString &link, const QString &streamingHost);
    // Where VLC is looked for, in order: the system Applications folder, the user's own
    // Applications folder under `home`, then (outside macOS) `vlc` on the PATH.
    static QStringList candidates(const QString &home);
    // The first candidate that exists as a file.
    static std::optional<QString> findVlc(const QString &home);
    // findVlc for the current HOME, looked up once per run on a worker thread (a home on a
    // slow or network disk must not stall a screen). `done` runs on the calling (GUI) thread,
    // only while `context` lives; at once when the answer is already known.
    static void locate(QObject *context, std::function<void(bool found)> done);

    // Starts VLC with the rewritten link. Failures only reach the debug log and `failed`.
    Q_INVOKABLE void openInMacVLC(const QString &link);

    static VlcLauncher *create(QQmlEngine *, QJSEngine *) { return new VlcLauncher; }

signals:
    void started();
    void failed(const QString &reason);
    void finished();
};
