/*
 * Checks a link, swaps the host inside its text, finds a VLC executable and runs it as a child
 * process whose events become this object's signals. locate() is a separate path that only tells
 * whether VLC exists: it shares one background lookup per home folder among its callers and
 * remembers the result. Opening a link does not use that result but searches again.
 */
#include "platform/VlcLauncher.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "config/DeploymentSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

std::optional<QString> VlcLauncher::replaceDomain(const QString &link, const QString &streamingHost)
{
    // The parsed URL only decides whether the link is acceptable; the rewriting works on the text.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // Locate the host inside the authority of the text itself, so that everything else
    // (user info, port, path, query, their exact encoding) stays as it was.
    const qsizetype authorityStart = link.indexOf(QLatin1String("://"));
    // A link such as "//host/path" has a host but no scheme, and is declined here.
    if (authorityStart < 0)
        return std::nullopt;
    const qsizetype start = authorityStart + 3;
    qsizetype end = start;
    while (end < link.size() && link[end] != QLatin1Char('/') && link[end] != QLatin1Char('?')
        && link[end] != QLatin1Char('#'))
        ++end;
    const QString authority = link.mid(start, end - start);
    const qsizetype hostStart = authority.lastIndexOf(QLatin1Char('@')) + 1;
    qsizetype hostEnd = authority.size();
    // An IPv6 host contains colons itself, so it ends after its bracket: "[::1]:80" gives hostEnd
    // 5, and the brackets are replaced along with the address.
    if (authority.mid(hostStart).startsWith(QLatin1Char('['))) {
        hostEnd = authority.indexOf(QLatin1Char(']'), hostStart) + 1;
    } else if (const qsizetype colon = authority.indexOf(QLatin1Char(':'), hostStart); colon >= 0) {
        hostEnd = colon;
    }
    if (hostEnd <= hostStart)
        return std::nullopt;
    QString rewritten = link;
    rewritten.replace(start + hostStart, hostEnd - hostStart, streamingHost);
    return rewritten;
}

QStringList VlcLauncher::candidates(const QString &home)
{
    QStringList paths { QStringLiteral("/Applications/VLC.app/Contents/MacOS/VLC"),
        home + QStringLiteral("/Applications/VLC.app/Contents/MacOS/VLC") };
#ifndef Q_OS_MACOS
    if (const QString onPath = QStandardPaths::findExecutable(QStringLiteral("vlc")); !onPath.isEmpty())
        paths << onPath;
#endif
    return paths;
}

std::optional<QString> VlcLauncher::findVlc(const QString &home)
{
    for (const QString &path : candidates(home)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

namespace {

// What locate() knows, per home folder; touched on the GUI thread only.
struct VlcLookups
{
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(bool)> done;
    };
    QHash<QString, bool> found;
    QHash<QString, QList<Waiter>> waiting; // a lookup runs for every key here
};

VlcLookups &lookups()
{
    static VlcLookups state;
    return state;
}

} // namespace

void VlcLauncher::locate(QObject *context, std::function<void(bool found)> done)
{
    const QString home = qEnvironmentVariable("HOME");
    VlcLookups &state = lookups();
    // A negative answer is remembered too, so VLC installed during the run is not noticed here.
    if (const auto known = state.found.constFind(home); known != state.found.cend())
        return done(*known);
    // Must be read before the next line, whose operator[] creates the key that marks a lookup as
    // running.
    const bool running = state.waiting.contains(home);
    state.waiting[home].append({ context, std::move(done) });
    if (running)
        return;
    QThreadPool::globalInstance()->start([home] {
        const bool found = findVlc(home).has_value();
        // The worker touches only its own copy of the path; the result is posted to the
        // application object's thread, which keeps the shared state on one thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [home, found] {
            VlcLookups &state = lookups();
            state.found.insert(home, found);
            // The result is stored and the waiters are taken out before any callback runs, so a
            // callback that calls locate() again is answered at once and does not disturb this
            // loop.
            const QList<VlcLookups::Waiter> waiters = state.waiting.take(home);
            for (const VlcLookups::Waiter &waiter : waiters) {
                if (waiter.context)
                    waiter.done(found);
            }
        });
    });
}

void VlcLauncher::openInMacVLC(const QString &link)
{
    const auto fail = [this](const QString &reason) {
        qCDebug(lcPlayer) << "Error opening VLC:" << reason;
        emit failed(reason);
    };
    const QString host = AppContext::exists() ? AppContext::instance().settings().vlcStreamingHost : QString();
    const std::optional<QString> rewritten = replaceDomain(link, host);
    // An empty host has to be refused here, since replaceDomain() would accept it and return a
    // link without a host.
    if (!rewritten || host.isEmpty())
        return fail(QStringLiteral("the link cannot be handed to VLC"));
    const std::optional<QString> vlc = findVlc(qEnvironmentVariable("HOME"));
    if (!vlc)
        return fail(QStringLiteral("VLC Player not found"));

    // Parented to the application, so VLC outlives the screen that started it.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(*vlc);
    process->setArguments({ *rewritten });
    // VLC's output goes straight to this program's own output channels instead of being buffered
    // in the QProcess.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::started, this, &VlcLauncher::started);
    // The process may outlive this object (a QML singleton): report only while it exists.
    const QPointer<VlcLauncher> self(this);
    connect(process, &QProcess::errorOccurred, process, [self, process](QProcess::ProcessError error) {
        // Other errors, such as a crash, are left to the finished handler. A process that failed
        // to start never emits finished, so it is reported and deleted here.
        if (error != QProcess::FailedToStart)
            return;
        qCDebug(lcPlayer) << "Error opening VLC:" << process->errorString();
        if (self)
            emit self->failed(process->errorString());
        process->deleteLater();
    });
    connect(process, &QProcess::finished, process, [self, process] {
        if (self)
            emit self->finished();
        process->deleteLater();
    });
    // Started only after the connections are made, so that an immediate failure is reported too.
    process->start();
}
