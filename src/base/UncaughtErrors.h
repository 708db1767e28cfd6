#pragma once

#include <QString>
#include <functional>

// The one place every error nobody caught is handed to: QML errors the engine reports,
// exceptions that escape an event handler, failing state entries. The application installs
// the handler that turns them into reports; without one (unit tests, tools) they are dropped.
// Safe to call from any thread: the handler always runs on the application's thread.
namespace UncaughtErrors {

using Handler = std::function<void(const QString &message, const QString &stack)>;

void setHandler(Handler handler);
void clearHandler();
void report(const QString &message, const QString &stack);

}
