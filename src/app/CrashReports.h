#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A fatal signal (a crash) cannot send anything: the handler writes what it knows to a file
// with async-signal-safe calls only, then lets the signal end the process as it would have.
// The next start reads the file back, removes it and sends the report once.
namespace CrashReports {

// <app data>/crash-report.txt
QString defaultPath();
// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (an uncaught C++
// exception outside the event loop ends in abort()).
void install(const QString &path);
// Kept for the handler: the report's user_info at the moment of a crash.
void setUserInfo(const QString &text);

// The report a crash left at `path`, removed from disk; nothing when there is none or the
// file is not one of ours.
std::optional<QJsonObject> takePending(const QString &path);

}
