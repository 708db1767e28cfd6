#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// How a signed-in device is named and pictured in the device views.
class DevicePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The picture for a device `type` (exact, case-sensitive), as a resource URL.
    Q_INVOKABLE static QString getDeviceImage(const QString &type);
    // A Material icon name decided on "type model", lower-cased; the first rule wins.
    Q_INVOKABLE static QString deviceIcon(const QString &type, const QString &model);
    // The model as a person would name it: marketing names for iPhones and iPads,
    // nothing for "unknown".
    Q_INVOKABLE static QString resolvedModel(const QString &model);
    // The service's device type as a person would name it ("Window" is a Windows computer).
    Q_INVOKABLE static QString typeName(const QString &type);
    // Both device views name a device with these two.
    Q_INVOKABLE static QString deviceTitle(const QString &name, const QString &model, const QString &type);
    // Model and type where they add to the title, joined by " | "; empty when nothing does.
    Q_INVOKABLE static QString deviceDetails(const QString &name, const QString &model, const QString &type);
};
