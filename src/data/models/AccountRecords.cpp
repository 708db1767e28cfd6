/*
 * Converts the account records between JSON objects and plain structs. Each fromJson() reads
 * through JsonFields, which is given the record's name, and decides field by field what is
 * required and what is optional. Each toJson() writes the same keys back, so a renamed key has to
 * change in both methods. The records hold no logic of their own.
 */
#include "data/models/AccountRecords.h"

#include "util/JsonReader.h"

User User::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "User");
    User u;
    u.id = f.requiredInt("id");
    u.username = f.requiredText("username");
    u.userid = f.requiredText("userid");
    u.email = f.requiredText("email");
    u.plan = f.requiredText("plan");
    // The JSON key has an underscore while the member does not; toJson() has to use the same
    // spelling.
    u.profileImage = f.requiredText("profile_image");
    return u;
}

QJsonObject User::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("username", username)
        .put("userid", userid)
        .put("email", email)
        .put("plan", plan)
        .put("profile_image", profileImage)
        .build();
}

// The user is optional while success and token are required, so callers must check that a user is
// there before using it.
LoginResponse LoginResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "LoginResponse");
    LoginResponse r;
    r.success = f.requiredBool("success");
    r.token = f.requiredText("token");
    r.user = f.optionalObject<User>("user");
    return r;
}

QJsonObject LoginResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("token", token).put("user", user).build();
}

RegisterResponse RegisterResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "RegisterResponse");
    // The braces fill the members in the order of their declaration, so reordering the struct
    // means reordering this list.
    return { f.requiredBool("success"), f.requiredText("message") };
}

QJsonObject RegisterResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("message", message).build();
}

// Every field is optional, so an object with none of them still gives a Device.
// DevicesController::isEmptyEntry() recognises such an entry by the same six fields; a new field
// belongs in both places.
Device Device::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Device");
    Device d;
    d.id = f.optionalInt("id");
    d.type = f.optionalText("type");
    d.name = f.optionalText("name");
    d.model = f.optionalText("model");
    d.userid = f.optionalText("userid");
    d.androidid = f.optionalText("androidid");
    return d;
}

QJsonObject Device::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("type", type)
        .put("name", name)
        .put("model", model)
        .put("userid", userid)
        .put("androidid", androidid)
        .build();
}

DeviceListResponse DeviceListResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "DeviceListResponse");
    DeviceListResponse r;
    r.bind = f.optionalText("bind");
    r.devices = f.requiredListWithEmptyForNull<Device>("devices");
    return r;
}

QJsonObject DeviceListResponse::toJson() const
{
    return JsonBuilder().put("bind", bind).put("devices", devices).build();
}

SaveDeviceResponse SaveDeviceResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "SaveDeviceResponse");
    // Here result is a text, not a bool like success in RegisterResponse, so it has to be compared
    // by value.
    return { f.requiredText("result"), f.requiredText("message") };
}

QJsonObject SaveDeviceResponse::toJson() const
{
    return JsonBuilder().put("result", result).put("message", message).build();
}

ProfileChange ProfileChange::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "ProfileChange");
    // message and profile_image are both texts: swapped, they would still compile and land in each
    // other's member.
    return { f.requiredBool("success"), f.requiredText("message"), f.requiredText("profile_image") };
}

QJsonObject ProfileChange::toJson() const
{
    return JsonBuilder().put("success", success).put("message", message).put("profile_image", profileImage).build();
}

MacUpdate MacUpdate::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MacUpdate");
    // Three texts come first, then two integers. The compiler would not notice a swap within
    // either group, so keep this order equal to the declaration.
    return { f.requiredText("macversion"), f.requiredText("macdl"), f.requiredText("macstatus"),
        f.requiredInt("macforce"), f.requiredInt("macshow") };
}

QJsonObject MacUpdate::toJson() const
{
    return JsonBuilder()
        .put("macversion", macversion)
        .put("macdl", macdl)
        .put("macstatus", macstatus)
        .put("macforce", macforce)
        .put("macshow", macshow)
        .build();
}
