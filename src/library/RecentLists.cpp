/*
 * Connects the recently watched lists to their shared holders and removes titles from them.
 * remove() chooses the family and the service call by kind; removeRecent() sends the request, and
 * its answer updates the shared holder, shows a snackbar and then reports through removalFinished.
 * The cards stay in place until the service has agreed.
 */
#include "library/RecentLists.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/SignedInApi.h"
#include "state/SnackbarBus.h"

namespace {

using RemoveOperation = RequestHandle (SignedInApi::*)(qint64, QObject *, ApiCallback<SimpleResponse>) const;

// Runs one removal and reports it. `context` is the list that asked: the
// answer is taken only while it lives.
template <typename Family>
void removeRecent(
    QObject *context, Family &family, RemoveOperation operation, qint64 id, std::function<void(bool)> finished)
{
    SnackbarBus &snackbars = *AppContext::instance().snackbarBus();
    const QString errorTitle = QStringLiteral("Error");
    const SignedInApi signedIn = SignedInApi::application();
    (signedIn
        .*operation)(id, context, [&snackbars, &family, id, finished, errorTitle](ApiResult<SimpleResponse> result) {
        if (!result) {
            snackbars.showTopError(errorTitle,
                SignedInApi::isSignedOut(result.error()) ? QStringLiteral("User is not authenticated.")
                                                         : friendlyApiError(result.error()));
            finished(false);
            return;
        }
        if (result->success) {
            // find() may give no holder; the service has removed the title all the same, so
            // success is still reported.
            if (auto holder = family.find({}))
                holder->removeTitle(id);
            snackbars.showTopSuccess(QStringLiteral("Success"), result->message);
        } else {
            snackbars.showTopError(errorTitle, result->message);
        }
        // An answer can arrive and still refuse the removal, so its own success value is passed
        // on.
        finished(result->success);
    }).release();
}

} // namespace

void RecentTitleList::watchSignedIn()
{
    if (kind() == TitleKind::Series)
        show(titlesOf(recentSeriesFamily().watch({})));
    else
        show(titlesOf(recentMoviesFamily().watch({})));
}

void RecentTitleList::remove(qint64 id)
{
    // Capturing this works because the list is also the request's context, which ties the answer
    // to its lifetime.
    auto finished = [this, id](bool removed) { emit removalFinished(id, removed); };
    if (kind() == TitleKind::Series)
        removeRecent(this, recentSeriesFamily(), &SignedInApi::removeRecentSeries, id, finished);
    else
        removeRecent(this, recentMoviesFamily(), &SignedInApi::removeRecentMovie, id, finished);
}
