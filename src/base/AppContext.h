#pragma once

#include <QByteArray>
#include <QHash>
#include <QJSEngine>
#include <QObject>

struct DeploymentSettings;
class Preferences;
class Navigator;
class HttpClient;
class ApiService;
class TMDbApiService;
class CurrentUser;
class TokenStore;
class SnackbarBus;
class Connectivity;
class DeviceInfo;
class DialogImageChooser;
class DownloadEngine;
class DownloadLedger;

// The application-wide objects, reachable from every layer while the one context that
// creates and owns them lives (`ApplicationContext` in src/app; tests build their own, one
// at a time). It sits at the bottom so that a lower layer can reach a service without
// including the layer that builds them; the types are only declared here.
class AppContext
{
public:
    static AppContext &instance();
    static bool exists();

    virtual const DeploymentSettings &settings() const = 0;
    virtual Preferences &preferences() = 0;
    virtual Navigator *navigator() const = 0;
    // The service client (its User-Agent follows currentUser) and the movie database client.
    virtual HttpClient *httpClient() const = 0;
    virtual ApiService *apiService() const = 0;
    virtual TMDbApiService *tmdbApiService() const = 0;
    virtual CurrentUser *currentUser() const = 0;
    // The session: the stored token and this computer.
    virtual TokenStore *tokenStore() const = 0;
    virtual SnackbarBus *snackbarBus() const = 0;
    virtual Connectivity *connectivity() const = 0;
    virtual DeviceInfo *deviceInfo() const = 0;
    virtual DialogImageChooser *imageChooser() const = 0;
    // Downloads: the engine that transfers for the whole run and the one writer of the store.
    virtual DownloadEngine *downloadEngine() const = 0;
    virtual DownloadLedger *downloadLedger() const = 0;

    // An application-wide holder of an upper layer (the theme, the account controllers),
    // found by its type so that this layer names none of them; null when the context made
    // none of that type.
    //   AuthController *auth = AppContext::instance().shared<AuthController>();
    template <typename T> T *shared() const
    {
        return qobject_cast<T *>(m_shared.value(QByteArray(T::staticMetaObject.className())));
    }

    // Hands an object owned by the context to a QML engine without transferring ownership.
    template <typename T> static T *exposeToQml(T *object)
    {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

protected:
    // Registers this context as the one live instance until it is destroyed.
    AppContext();
    virtual ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Makes `object` (owned by the context) reachable through shared<T>() for its class.
    void share(QObject *object) { m_shared.insert(QByteArray(object->metaObject()->className()), object); }

private:
    QHash<QByteArray, QObject *> m_shared;
};
