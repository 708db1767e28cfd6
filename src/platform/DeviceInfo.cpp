/*
 * Collects a machine's id, type, name and model. identity() calls the platform's query() and, if
 * that yields nothing, logs the reason and fills all four fields with "unknown". The Linux query
 * reads small text files below a root directory, while the macOS one asks system APIs. Either
 * query fails only when every value it looked up is empty, so a partial result still counts as
 * success.
 */
#include "platform/DeviceInfo.h"

#include <QDebug>
#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_MACOS
#include <CoreFoundation/CoreFoundation.h>
#include <SystemConfiguration/SystemConfiguration.h>
#include <sys/sysctl.h>
#endif

DeviceIdentity DeviceInfo::identity() const
{
    QString error;
    if (auto values = query(&error))
        return *values;
    qWarning().noquote() << "Failed to get device info: " + error;
    const QString unknown = QStringLiteral("unknown");
    return { unknown, unknown, unknown, unknown };
}

std::unique_ptr<DeviceInfo> DeviceInfo::forThisPlatform()
{
#ifdef Q_OS_MACOS
    return std::make_unique<MacDeviceInfo>();
#else
    return std::make_unique<LinuxDeviceInfo>();
#endif
}

LinuxDeviceInfo::LinuxDeviceInfo(QString rootDir, QString hostName)
    : m_rootDir(std::move(rootDir))
    , m_hostName(std::move(hostName))
{
    // Paths are joined by plain concatenation, so the root must end in a slash: "/tmp/root"
    // becomes "/tmp/root/" and then "/tmp/root/etc/machine-id". An empty root becomes "/".
    if (!m_rootDir.endsWith(QLatin1Char('/')))
        m_rootDir += QLatin1Char('/');
}

QString LinuxDeviceInfo::readFirstLine(const QString &relativePath) const
{
    // Small files of the kernel and the system; reading them does not wait on a device.
    QFile file(m_rootDir + relativePath);
    // A file that cannot be opened gives the same empty string as an empty one, so callers test
    // only for emptiness.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The limit bounds the read even if the file has no line break; trimmed() removes the newline
    // that readLine() keeps.
    return QString::fromUtf8(file.readLine(512)).trimmed();
}

std::optional<DeviceIdentity> LinuxDeviceInfo::query(QString *error) const
{
    QString machineId = readFirstLine(QStringLiteral("etc/machine-id"));
    if (machineId.isEmpty())
        machineId = readFirstLine(QStringLiteral("var/lib/dbus/machine-id"));
    // A host name given to the constructor takes precedence over the system's.
    const QString hostName = m_hostName.isEmpty() ? QSysInfo::machineHostName() : m_hostName;

    // "LENOVO 20XW0026GE" is more telling than the product name alone; boards that fill
    // DMI with placeholders get no model.
    const QString vendor = readFirstLine(QStringLiteral("sys/class/dmi/id/sys_vendor"));
    const QString product = readFirstLine(QStringLiteral("sys/class/dmi/id/product_name"));
    static const QStringList placeholders { QStringLiteral("To Be Filled By O.E.M."),
        QStringLiteral("System Product Name"), QStringLiteral("Default string") };
    QString model;
    // The vendor is prefixed only if the product does not already start with it, ignoring case:
    // "Acme" and "ACME Book 5" give "ACME Book 5", not "Acme ACME Book 5". An empty or placeholder
    // product leaves the model empty, even when a vendor is known.
    if (!product.isEmpty() && !placeholders.contains(product, Qt::CaseInsensitive))
        model = vendor.isEmpty() || product.startsWith(vendor, Qt::CaseInsensitive)
            ? product
            : vendor + QLatin1Char(' ') + product;

    if (machineId.isEmpty() && hostName.isEmpty() && model.isEmpty()) {
        if (error)
            *error = QStringLiteral("no machine id, host name or hardware model is readable");
        return std::nullopt;
    }
    const QString unknown = QStringLiteral("unknown");
    return DeviceIdentity { machineId.isEmpty() ? kUnknownId : machineId, kType,
        hostName.isEmpty() ? unknown : hostName, model.isEmpty() ? unknown : model };
}

#ifdef Q_OS_MACOS
namespace {

QString fromCFString(CFStringRef text)
{
    // Takes ownership of the string, as its caller passes the result of a Copy function. The null
    // check must come first because CFRelease() does not accept null.
    if (!text)
        return {};
    const QString result = QString::fromCFString(text);
    CFRelease(text);
    return result;
}

QString hardwareModel()
{
    size_t size = 0;
    // The first call passes no buffer and only learns the size; the second fills a buffer of that
    // size. The value is a C string, so the conversion stops at its terminator.
    if (sysctlbyname("hw.model", nullptr, &size, nullptr, 0) != 0 || size == 0)
        return {};
    QByteArray buffer(qsizetype(size), '\0');
    if (sysctlbyname("hw.model", buffer.data(), &size, nullptr, 0) != 0)
        return {};
    return QString::fromUtf8(buffer.constData());
}

} // namespace

std::optional<DeviceIdentity> MacDeviceInfo::query(QString *error) const
{
    const QString name = fromCFString(SCDynamicStoreCopyComputerName(nullptr, nullptr));
    const QString model = hardwareModel();
    // QSysInfo reads the IOPlatformUUID, the Mac's system GUID.
    const QString guid = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (name.isEmpty() && model.isEmpty() && guid.isEmpty()) {
        if (error)
            *error = QStringLiteral("the system reports no computer name, model or GUID");
        return std::nullopt;
    }
    return DeviceIdentity { guid.isEmpty() ? QStringLiteral("unknown_macos") : guid, QStringLiteral("Mac"), name,
        model };
}
#endif
