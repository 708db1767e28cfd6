#pragma once

// The start-up sequence, in its order: toolkit, window system, media player runtime,
// theme, root state container, window, root component on the splash route.
class ApplicationContext;
class QQmlEngine;
class QString;
class SingleInstance;
class DownloadEngine;
class DownloadLedger;
class SnackbarBus;

namespace Startup {

// Process-wide settings that must precede the application object or the first window
// (OpenGL scene graph for libmpv, the Material style, Qt WebEngine).
void prepareProcess();
// Right after the application object: numeric locale for libmpv, names for the
// standard folders, fonts.
void prepareApplication();
// The controls' style of every window (Material); part of prepareProcess, and called by
// tests that show screens so that they see what users see.
void applyStyle();

// Everything an engine needs to show the app's screens: the module, the remote pictures, and
// its errors handed to the error reporting (which reports them once started).
void prepareEngine(QQmlEngine &engine);
// Uncaught errors become reports from here on; a crash's report left by the last run is sent
// and the next crash leaves one at `crashReportPath`.
void startErrorReporting(ApplicationContext &context, const QString &crashReportPath);

// A later launch hands its arguments to the copy already running and returns true with the
// exit code to leave with; false when this process is the one to run.
bool handOverToRunningCopy(SingleInstance &instance, int *exitCode);

// Unfinished downloads carry on from the start, without waiting for the manager screen: the
// same restore the screen runs (its messages go to `snackbars`), with no screen kept.
void resumeUnfinishedDownloads(
    DownloadEngine &engine, DownloadLedger &ledger, SnackbarBus &snackbars, const QString &folder);

int run(int argc, char *argv[]);

} // namespace Startup
