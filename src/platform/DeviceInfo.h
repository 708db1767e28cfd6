#pragma once

#include <QString>
#include <memory>
#include <optional>

// What `saveDevice` tells the service about this computer.
struct DeviceIdentity
{
    QString androidid; // hardware identifier (the key keeps the service's spelling)
    QString type;
    QString name;
    QString model;

    bool operator==(const DeviceIdentity &) const = default;
};

// This computer's identity as the platform reports it.
class DeviceInfo
{
public:
    virtual ~DeviceInfo() = default;

    // The platform's values, or nothing (with `error` set) when none can be read at all.
    virtual std::optional<DeviceIdentity> query(QString *error) const = 0;

    // The identity to send: the platform's values, or "unknown" in every field (with a
    // console line) when the platform gives none.
    DeviceIdentity identity() const;

    // The implementation for the platform this program runs on.
    static std::unique_ptr<DeviceInfo> forThisPlatform();
};

// Linux: the machine id, the host name and the hardware model from DMI. `rootDir` lets
// tests stand in a prepared tree for "/".
class LinuxDeviceInfo : public DeviceInfo
{
public:
    static inline const QString kType = QStringLiteral("Linux");
    static inline const QString kUnknownId = QStringLiteral("unknown_linux");

    explicit LinuxDeviceInfo(QString rootDir = QStringLiteral("/"), QString hostName = {});
    std::optional<DeviceIdentity> query(QString *error) const override;

private:
    QString readFirstLine(const QString &relativePath) const;

    QString m_rootDir;
    QString m_hostName;
};

#ifdef Q_OS_MACOS
// macOS: the system GUID, the computer name and the model identifier (MacBookPro18,3).
class MacDeviceInfo : public DeviceInfo
{
public:
    std::optional<DeviceIdentity> query(QString *error) const override;
};
#endif
