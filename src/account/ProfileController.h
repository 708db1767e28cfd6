#pragma once

#include "platform/SignedInApi.h"
#include "state/RequestController.h"

class ApiService;
class ImageChooser;
class SnackbarBus;
class TokenStore;
class CurrentUser;

// Changing the profile picture: choose a file, upload it, show the new picture everywhere
// the user is shown. Lives for the whole run, so an upload started on one screen shows as
// busy on every other.
class ProfileController : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Loading, or the chooser is open: a tap on the picture does nothing.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    ProfileController(ImageChooser &chooser, ApiService &api, TokenStore &tokens, CurrentUser &users,
        SnackbarBus &snackbars, QObject *parent = nullptr);

    bool isBusy() const { return m_choosing || isLoading(); }

    Q_INVOKABLE void changeProfileImage();
    // The upload alone, for a file already chosen.
    void uploadProfileImage(const QString &localPath);

    static ProfileController *create(QQmlEngine *engine, QJSEngine *);

signals:
    void busyChanged();
    // After every upload, whatever its outcome (not after a cancelled choice).
    void uploadFinished();

private:
    void setChoosing(bool choosing);
    void fail(const ApiError &error);

    ImageChooser &m_chooser;
    SignedInApi m_signedIn;
    CurrentUser &m_users;
    SnackbarBus &m_snackbars;
    bool m_choosing = false;
    RequestHandle m_upload;
};
