#include "base/UncaughtErrors.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

UncaughtErrors::Handler &installedHandler()
{
    static UncaughtErrors::Handler handler;
    return handler;
}

// Set while the handler runs: an error raised by the reporting itself is never reported
// again, so a failing report cannot feed itself.
bool g_reporting = false;

void deliver(const QString &message, const QString &stack)
{
    const UncaughtErrors::Handler &handler = installedHandler();
    if (!handler || g_reporting)
        return;
    g_reporting = true;
    handler(message, stack);
    g_reporting = false;
}
}

void UncaughtErrors::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void UncaughtErrors::clearHandler()
{
    installedHandler() = nullptr;
}

void UncaughtErrors::report(const QString &message, const QString &stack)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        deliver(message, stack);
        return;
    }
    QMetaObject::invokeMethod(
        app, [message, stack] { deliver(message, stack); }, Qt::QueuedConnection);
}
