/*
 * Defines the logging categories under one shared prefix, so a filter rule for "zentri.*" covers
 * them together.
 */
#include "base/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "zentri.app")
Q_LOGGING_CATEGORY(lcConfig, "zentri.config")
Q_LOGGING_CATEGORY(lcHttp, "zentri.http")
Q_LOGGING_CATEGORY(lcAuth, "zentri.auth")
Q_LOGGING_CATEGORY(lcPlayer, "zentri.player")
Q_LOGGING_CATEGORY(lcDownloads, "zentri.downloads")
Q_LOGGING_CATEGORY(lcUi, "zentri.ui")
