#pragma once

#include "util/RequestHandle.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

class ApiService;
class AuthController;
class Connectivity;

// The splash screen's start-up steps: connection check, update check, then the automatic
// sign-in. Belongs to the splash screen: when it closes, answers still on their way are
// dropped and no dialog appears.
class SplashController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SplashController(QObject *parent = nullptr); // the application's own parts
    SplashController(Connectivity &connectivity, ApiService &api, AuthController &auth, QString localVersion,
        QObject *parent = nullptr);

    // The screen's steps, called from QML by their written names.
    // Start, and the no-internet dialog's "Retry".
    Q_INVOKABLE void _checkConnectivityAndProceed();
    // "Maybe Later", and every path that does not stop at a dialog.
    Q_INVOKABLE void _proceedToLogin();

signals:
    void noInternet();
    void updateAvailable(
        const QString &version, const QString &downloadLink, const QStringList &changelog, bool canPostpone);

private:
    void checkForUpdate();

    Connectivity &m_connectivity;
    ApiService &m_api;
    AuthController &m_auth;
    QString m_localVersion;
    RequestHandle m_updateCheck;
};
