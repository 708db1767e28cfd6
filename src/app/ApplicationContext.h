/*
 * Declares the concrete context behind the AppContext interface. Code that knows only the
 * interface uses the overriding accessors, while the remaining ones need this type. Raw pointer
 * members are children of the context and unique_ptr members are owned directly, a difference that
 * decides when each is destroyed.
 */
#pragma once

#include "base/AppContext.h"
#include "config/DeploymentSettings.h"

#include <QObject>
#include <memory>

class ErrorReporter;
class ThemeController;
class AuthController;
class DevicesController;
class ProfileController;
class UpdateOffers;

// The root state container: creates and owns every application-wide object once, for the
// whole run, and answers AppContext's accessors while it lives. QML reaches the objects
// through their own QML_SINGLETON create() functions, which ask the one live context.
class ApplicationContext : public QObject, public AppContext
{
    Q_OBJECT

public:
    // Takes the settings by value and moves them into the context, so later changes to the
    // caller's copy have no effect here.
    explicit ApplicationContext(DeploymentSettings settings, QObject *parent = nullptr);
    ~ApplicationContext() override;

    // The accessors hand out borrowed objects: callers must not delete them or keep them beyond
    // the context's life.
    const DeploymentSettings &settings() const override { return m_settings; }
    // A reference, because the preferences exist from the initializer list on, before any other
    // part is built.
    Preferences &preferences() override { return *m_preferences; }
    // Not part of the AppContext interface, like the other accessors without override.
    ThemeController *themeController() const { return m_themeController; }
    Navigator *navigator() const override { return m_navigator; }
    HttpClient *httpClient() const override { return m_httpClient; }
    ApiService *apiService() const override { return m_apiService; }
    TMDbApiService *tmdbApiService() const override { return m_tmdbApiService; }
    CurrentUser *currentUser() const override { return m_currentUser; }
    TokenStore *tokenStore() const override { return m_tokenStore; }
    SnackbarBus *snackbarBus() const override { return m_snackbarBus; }
    Connectivity *connectivity() const override { return m_connectivity.get(); }
    DeviceInfo *deviceInfo() const override { return m_deviceInfo.get(); }
    DialogImageChooser *imageChooser() const override { return m_imageChooser.get(); }
    AuthController *authController() const { return m_authController; }
    DevicesController *devicesController() const { return m_devicesController; }
    ProfileController *profileController() const { return m_profileController; }
    DownloadEngine *downloadEngine() const override { return m_downloadEngine; }
    DownloadLedger *downloadLedger() const override { return m_downloadLedger; }
    ErrorReporter *errorReporter() const { return m_errorReporter; }
    UpdateOffers *updateOffers() const { return m_updateOffers; }

private:
    DeploymentSettings m_settings;
    // Declared ahead of the parts that refer to it, and released only after the destructor has
    // deleted them.
    std::unique_ptr<Preferences> m_preferences;
    // The raw pointers start as null and are filled one by one in the constructor, so an accessor
    // used during construction can return null.
    ThemeController *m_themeController = nullptr;
    Navigator *m_navigator = nullptr;
    CurrentUser *m_currentUser = nullptr;
    HttpClient *m_httpClient = nullptr;
    ApiService *m_apiService = nullptr;
    TMDbApiService *m_tmdbApiService = nullptr;
    // These three are held by unique_ptr and not given the context as parent, so the destructor's
    // sweep over the children does not touch them.
    std::unique_ptr<Connectivity> m_connectivity;
    std::unique_ptr<DeviceInfo> m_deviceInfo;
    std::unique_ptr<DialogImageChooser> m_imageChooser;
    TokenStore *m_tokenStore = nullptr;
    SnackbarBus *m_snackbarBus = nullptr;
    AuthController *m_authController = nullptr;
    DevicesController *m_devicesController = nullptr;
    ProfileController *m_profileController = nullptr;
    DownloadEngine *m_downloadEngine = nullptr;
    DownloadLedger *m_downloadLedger = nullptr;
    // Deleted ahead of all other children, since it uses the API service and the current user.
    ErrorReporter *m_errorReporter = nullptr;
    UpdateOffers *m_updateOffers = nullptr;
};
