#pragma once

#include "config/DeploymentSettings.h"

#include <QJSEngine>
#include <QObject>
#include <memory>

class Preferences;
class ThemeController;
class Navigator;
class HttpClient;
class ApiService;
class TMDbApiService;
class UserProvider;
class TokenStore;
class SnackbarBus;
class Connectivity;
class DeviceInfo;
class DialogImageChooser;
class AuthController;
class DevicesController;
class ProfileController;

// The root state container: creates and owns every application-wide object once, for the
// whole run. QML reaches them through their own QML_SINGLETON create() functions, which ask
// the one live context. Tests build a context of their own (one at a time).
class AppContext : public QObject
{
    Q_OBJECT

public:
    explicit AppContext(DeploymentSettings settings, QObject *parent = nullptr);
    ~AppContext() override;

    static AppContext &instance();
    static bool exists();

    const DeploymentSettings &settings() const { return m_settings; }
    Preferences &preferences() { return *m_preferences; }
    ThemeController *themeController() const { return m_themeController; }
    Navigator *navigator() const { return m_navigator; }
    // The service client (its User-Agent follows userProvider) and the movie database client.
    HttpClient *httpClient() const { return m_httpClient; }
    ApiService *apiService() const { return m_apiService; }
    TMDbApiService *tmdbApiService() const { return m_tmdbApiService; }
    UserProvider *userProvider() const { return m_userProvider; }
    // The session: the stored token, this computer, and the account controllers.
    TokenStore *tokenStore() const { return m_tokenStore; }
    SnackbarBus *snackbarBus() const { return m_snackbarBus; }
    Connectivity *connectivity() const { return m_connectivity.get(); }
    DeviceInfo *deviceInfo() const { return m_deviceInfo.get(); }
    DialogImageChooser *imageChooser() const { return m_imageChooser.get(); }
    AuthController *authController() const { return m_authController; }
    DevicesController *devicesController() const { return m_devicesController; }
    ProfileController *profileController() const { return m_profileController; }

    // Hands an object owned here to a QML engine without transferring ownership.
    template<typename T> static T *exposeToQml(T *object)
    {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

private:
    DeploymentSettings m_settings;
    std::unique_ptr<Preferences> m_preferences;
    ThemeController *m_themeController = nullptr;
    Navigator *m_navigator = nullptr;
    UserProvider *m_userProvider = nullptr;
    HttpClient *m_httpClient = nullptr;
    ApiService *m_apiService = nullptr;
    TMDbApiService *m_tmdbApiService = nullptr;
    std::unique_ptr<Connectivity> m_connectivity;
    std::unique_ptr<DeviceInfo> m_deviceInfo;
    std::unique_ptr<DialogImageChooser> m_imageChooser;
    TokenStore *m_tokenStore = nullptr;
    SnackbarBus *m_snackbarBus = nullptr;
    AuthController *m_authController = nullptr;
    DevicesController *m_devicesController = nullptr;
    ProfileController *m_profileController = nullptr;
};
