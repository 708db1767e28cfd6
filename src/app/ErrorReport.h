#pragma once

#include "data/models/AccountRecords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The report the service's /log-error takes: exactly seven members, in this order:
// error_message, stack_trace, user_info, device_info, app_version, platform, timestamp.
namespace ErrorReport {

// "Guest", or "ID: <id>, Email: <email>".
QString userInfo(const std::optional<User> &user);
// This build's version and build number: "1.4.0 (1)".
QString appVersion();
// The operating system this build is for: "linux", "macos", "windows".
QString platform();
// Local time without zone, milliseconds, then microseconds when those are not zero:
// "2026-12-14T15:47:14.123" or "2026-12-14T15:47:14.123456".
QString timestamp(const QDateTime &localTime, int microsecondsWithinMillisecond);
QString timestampNow();

QJsonObject build(const QString &message, const QString &stack, const QString &userInfo, const QString &timestamp,
    const QString &appVersion = appVersion());

}
