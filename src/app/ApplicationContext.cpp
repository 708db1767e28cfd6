/*
 * Builds the application's object graph in its constructor and takes it down in a fixed order in
 * its destructor. Each part receives references to parts made before it, so the order of the
 * statements is the dependency order: the current user and the HTTP client come before the API
 * service, and that before the controllers. Most parts are QObject children of the context, while
 * a few belong to unique_ptr members, which outlive the children.
 */
#include "app/ApplicationContext.h"

#include "account/AuthController.h"
#include "account/CurrentUser.h"
#include "account/DevicesController.h"
#include "account/ProfileController.h"
#include "account/UpdateOffers.h"
#include "app/ErrorReporter.h"
#include "data/local/DownloadDatabase.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "data/remote/TMDbApiService.h"
#include "data/remote/UserAgentInterceptor.h"
#include "downloads/DownloadEngine.h"
#include "downloads/DownloadLedger.h"
#include "navigation/Navigator.h"
#include "platform/Connectivity.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceInfo.h"
#include "platform/ImageChooser.h"
#include "platform/KeychainCredentialStore.h"
#include "platform/Preferences.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"
#include "themes/ThemeController.h"

namespace {

// ZENTRI_CREDENTIAL_STORE=memory keeps the token in memory for the run (tests, kiosks);
// otherwise the platform's keychain.
std::unique_ptr<CredentialStore> secureCredentialStore()
{
    // A null store is how the in-memory choice reaches TokenStore; any other value of the
    // variable, or none, selects the keychain.
    if (qEnvironmentVariable("ZENTRI_CREDENTIAL_STORE") == QLatin1String("memory"))
        return nullptr;
    return std::make_unique<KeychainCredentialStore>(QStringLiteral("Zentri Movie"));
}
}

ApplicationContext::ApplicationContext(DeploymentSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_preferences(std::make_unique<Preferences>())
{
    m_themeController = new ThemeController(*m_preferences, this);
    m_navigator = new Navigator(this);
    m_currentUser = new CurrentUser(this);
    // From here on the settings are read from m_settings, because the parameter was moved from in
    // the initializer list.
    m_httpClient = new HttpClient(m_settings.serviceBaseUrl, this);
    // The interceptor draws on the current user, which is why CurrentUser is created first.
    m_httpClient->addInterceptor(UserAgentInterceptor(m_currentUser->userAgentSupplier(), m_settings));
    m_httpClient->setSilenceTimeout(m_settings.requestSilenceTimeout);
    m_apiService = new ApiService(*m_httpClient, m_settings.replayHost, this);
    // No member keeps this second client. It is separate from the service's client, so the silence
    // timeout has to be set on it as well.
    HttpClient *tmdbClient = TMDbApiService::makeClient(m_settings.tmdbApiOrigin, m_settings.tmdbApiKey, this);
    tmdbClient->setSilenceTimeout(m_settings.requestSilenceTimeout);
    m_tmdbApiService = new TMDbApiService(*tmdbClient, m_settings.tmdbImageOrigin, this);
    m_snackbarBus = new SnackbarBus(this);
    m_connectivity = std::make_unique<SystemConnectivity>();
    m_deviceInfo = DeviceInfo::forThisPlatform();
    m_imageChooser = std::make_unique<DialogImageChooser>();
    m_tokenStore = new TokenStore(secureCredentialStore(), *m_preferences, this);
    m_authController
        = new AuthController(*m_tokenStore, *m_apiService, *m_currentUser, *m_navigator, *m_snackbarBus, this);
    // The controllers borrow the device information and the image chooser from unique_ptr members,
    // which are destroyed only after the destructor has deleted the controllers.
    m_devicesController = new DevicesController(*m_apiService, *m_tokenStore, *m_snackbarBus, m_deviceInfo.get(), this);
    m_profileController
        = new ProfileController(*m_imageChooser, *m_apiService, *m_tokenStore, *m_currentUser, *m_snackbarBus, this);
    m_downloadEngine = new DownloadEngine(DownloadEngine::defaultRecordsPath(), this);
    m_downloadLedger = new DownloadLedger(
        std::make_unique<DownloadDatabase>(DownloadDatabase::defaultPath()), *m_downloadEngine, this);
    m_errorReporter = new ErrorReporter(*m_apiService, *m_currentUser, this);
    m_updateOffers = new UpdateOffers(this);
    m_themeController->onInit();
    // These types have no accessor in the AppContext interface; SplashController, for one, obtains
    // AuthController and UpdateOffers through shared(). The casts give the braced list a single
    // element type.
    for (QObject *object : { static_cast<QObject *>(m_themeController), static_cast<QObject *>(m_authController),
             static_cast<QObject *>(m_devicesController), static_cast<QObject *>(m_profileController),
             static_cast<QObject *>(m_updateOffers) })
        share(object);
}

// Deleting the error reporter first also takes it out of the child list, so qDeleteAll() does not
// meet it a second time. The unique_ptr members go by themselves after this body.
ApplicationContext::~ApplicationContext()
{
    // No report may start while the services it uses are going away.
    delete std::exchange(m_errorReporter, nullptr);
    // Children go before the preferences they refer to.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
}
