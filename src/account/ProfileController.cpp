/*
 * Changes the profile picture in two stages, choosing a file and uploading it, and signals
 * busyChanged for both. The chosen path goes straight into the upload, which can also be called by
 * itself. An accepted upload updates the shared current user, so other views follow without a new
 * fetch.
 */
#include "account/ProfileController.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/ImageChooser.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

ProfileController::ProfileController(ImageChooser &chooser, ApiService &api, TokenStore &tokens, CurrentUser &users,
    SnackbarBus &snackbars, QObject *parent)
    : RequestController(parent)
    , m_chooser(chooser)
    , m_signedIn(api, tokens)
    , m_users(users)
    , m_snackbars(snackbars)
{
    // Busy depends on the upload's request state as well as on choosing, so a state change has to
    // announce it too.
    connect(this, &RequestController::stateChanged, this, &ProfileController::busyChanged);
}

ProfileController *ProfileController::create(QQmlEngine *engine, QJSEngine *)
{
    AppContext &context = AppContext::instance();
    // The chooser is given the engine before QML receives the controller and can ask for an image.
    context.imageChooser()->setEngine(engine);
    return AppContext::exposeToQml(context.shared<ProfileController>());
}

void ProfileController::setChoosing(bool choosing)
{
    if (m_choosing == choosing)
        return;
    m_choosing = choosing;
    emit busyChanged();
}

void ProfileController::changeProfileImage()
{
    if (isBusy())
        return;
    setChoosing(true);
    m_chooser.chooseImage(this, [this](const ImageChoice &choice) {
        // Lowered for every outcome; one that is neither Chosen nor Unavailable ends here
        // silently.
        setChoosing(false);
        if (choice.outcome == ImageChoice::Outcome::Chosen)
            uploadProfileImage(choice.path);
        else if (choice.outcome == ImageChoice::Outcome::Unavailable)
            m_snackbars.showTopError(QStringLiteral("Error"), QStringLiteral("The image chooser cannot be opened."));
    });
}

void ProfileController::fail(const ApiError &error)
{
    setFailed(error);
    m_snackbars.show(QStringLiteral("အသိပေးချက်"), friendlyApiError(error));
    emit uploadFinished();
}

void ProfileController::uploadProfileImage(const QString &localPath)
{
    if (isLoading())
        return;
    setLoading();
    m_upload = m_signedIn.changeProfile(localPath, this, [this](ApiResult<ProfileChange> result) {
        if (!result) {
            fail(result.error());
            return;
        }
        if (result->success) {
            // The user may have been cleared while the upload ran; then there is nothing to
            // update, and no user is brought back.
            if (const auto &user = m_users.user())
                m_users.setUser(user->copyWith(result->profileImage));
            m_snackbars.show(QStringLiteral("Success"), result->message);
        } else {
            m_snackbars.show(QStringLiteral("Failed"), friendlyApiError(ApiError::caller(result->message)));
        }
        // A refusal also ends as done, not failed, so the state alone does not tell whether the
        // picture changed.
        setDone();
        emit uploadFinished();
    });
}
