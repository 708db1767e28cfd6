/*
 * Turns an error into the JSON object that is sent, and makes the strings that go into it. `build`
 * takes the user, time and version ready made from its caller and fills in only the platform and
 * the fixed device map itself. No state is kept between calls.
 */
#include "app/ErrorReport.h"

#include <QCoreApplication>
#include <chrono>

QString ErrorReport::userInfo(const std::optional<User> &user)
{
    if (!user)
        return QStringLiteral("Guest");
    // The email goes in last, so a percent marker inside it is not taken for a placeholder.
    return QStringLiteral("ID: %1, Email: %2").arg(user->id).arg(user->email);
}

QString ErrorReport::appVersion()
{
    QString version = QCoreApplication::applicationVersion();
    // Before the application's version is set it reads as empty, and the compiled-in one stands
    // in.
    if (version.isEmpty())
        version = QStringLiteral(ZENTRI_VERSION);
    return QStringLiteral("%1 (%2)").arg(version, QStringLiteral(ZENTRI_BUILD_NUMBER));
}

QString ErrorReport::platform()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("unix");
#endif
}

QString ErrorReport::timestamp(const QDateTime &localTime, int microsecondsWithinMillisecond)
{
    QString text = localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits: 7 after ".123" gives ".123007", while 0 adds nothing.
    if (microsecondsWithinMillisecond > 0)
        text += QStringLiteral("%1").arg(microsecondsWithinMillisecond % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QString ErrorReport::timestampNow()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // One clock reading feeds both parts, so they belong together: 5123456 microseconds become
    // 5123 ms and 456.
    return timestamp(QDateTime::fromMSecsSinceEpoch(micros / 1000), int(micros % 1000));
}

QJsonObject ErrorReport::build(const QString &message, const QString &stack, const QString &userInfo,
    const QString &timestamp, const QString &appVersion)
{
    // The device member stays the one fixed map: richer device data would be gathered here.
    return QJsonObject {
        { QStringLiteral("error_message"), message },
        { QStringLiteral("stack_trace"), stack },
        { QStringLiteral("user_info"), userInfo },
        { QStringLiteral("device_info"), QJsonObject { { QStringLiteral("platform"), QStringLiteral("unknown") } } },
        { QStringLiteral("app_version"), appVersion },
        { QStringLiteral("platform"), platform() },
        { QStringLiteral("timestamp"), timestamp },
    };
}
