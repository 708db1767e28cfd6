#pragma once

#include "platform/SignedInApi.h"

#include <QObject>
#include <QQmlEngine>

class ApiService;
class DeviceInfo;
class DevicesController;
class Navigator;
class SnackbarBus;
class TokenStore;
class CurrentUser;

// The home header's two actions and their busy marks: registering this computer before
// watching, and loading the device list for the "Active Devices" dialog. Belongs to the
// home screen; answers that arrive after it closed are dropped.
class HomeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool registering READ isRegistering NOTIFY registeringChanged)
    Q_PROPERTY(bool loadingDevices READ isLoadingDevices NOTIFY loadingDevicesChanged)

public:
    explicit HomeController(QObject *parent = nullptr); // the application's own parts
    HomeController(TokenStore &tokens, CurrentUser &users, ApiService &api, DeviceInfo &deviceInfo,
        DevicesController &devices, Navigator &navigator, SnackbarBus &snackbars, QObject *parent = nullptr);

    bool isRegistering() const { return m_registering; }
    bool isLoadingDevices() const { return m_loadingDevices; }

    // "Movie ကြည့်ရန်": saveDevice, then /categories when the service accepts this computer.
    // (The screens call the step by its written name.)
    Q_INVOKABLE void _handleWatchMovieTap();
    // "အသုံးပြုနေသော device များ": loads the list, then activeDevicesReady.
    Q_INVOKABLE void loadActiveDevices();

signals:
    void registeringChanged();
    void loadingDevicesChanged();
    void activeDevicesReady();

private:
    void setRegistering(bool registering);
    void setLoadingDevices(bool loading);

    SignedInApi m_signedIn;
    CurrentUser &m_users;
    DeviceInfo &m_deviceInfo;
    DevicesController &m_devices;
    Navigator &m_navigator;
    SnackbarBus &m_snackbars;
    bool m_registering = false;
    bool m_loadingDevices = false;
    RequestHandle m_register;
};
