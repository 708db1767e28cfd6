#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Account records: the signed-in user, login / registration answers, devices, the profile
// picture change and the update information. Reading rules as in TitleRecords.h.

struct User
{
    qint64 id = 0;
    QString username;
    QString userid;
    QString email;
    QString plan; // enciphered (decrypt); only the User-Agent builders decipher it
    QString profileImage; // "profile_image", may be empty

    User copyWith(const QString &newProfileImage) const
    {
        User copy = *this;
        copy.profileImage = newProfileImage;
        return copy;
    }
    bool operator==(const User &) const = default;

    static User fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The answer of login and of getUserInfo.
struct LoginResponse
{
    bool success = false;
    QString token; // a secret: never log it
    std::optional<User> user;

    static LoginResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The answer of register and of logoutDevice.
struct RegisterResponse
{
    bool success = false;
    QString message;

    static RegisterResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Device
{
    std::optional<qint64> id; // passed to logoutDevice
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> model;
    std::optional<QString> userid;
    std::optional<QString> androidid;

    static Device fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct DeviceListResponse
{
    std::optional<QString> bind; // date (and maybe time) of the last device sign-out
    QList<Device> devices; // a null element reads as an empty Device

    static DeviceListResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct SaveDeviceResponse
{
    QString result;
    QString message;

    static SaveDeviceResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct ProfileChange
{
    bool success = false;
    QString message;
    QString profileImage; // "profile_image"

    static ProfileChange fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct MacUpdate
{
    QString macversion; // dotted numbers, e.g. 2.1.0
    QString macdl;
    QString macstatus; // change log shown in the update dialog
    qint64 macforce = 0; // 1: the update is mandatory
    qint64 macshow = 0; // 1: show the update dialog at all

    static MacUpdate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
