/*
 * Shows the signed-in user's recently watched movies or series and removes single titles. The
 * constructor hands rewatch() to followUser(), and watching() and setKind() call it as well;
 * watchCurrent() picks the shared list to show. remove() goes through removeRecent(), which sends
 * the request, updates the shared list, shows a snackbar and reports the outcome through
 * removalFinished().
 */
#include "providers/RecentLists.h"

#include "controllers/SnackbarBus.h"
#include "data/remote/ApiService.h"
#include "platform/TokenRunner.h"
#include "providers/UserTitleLists.h"

using UserTitleLists::followUser;
using UserTitleLists::signedIn;

namespace {

using RemoveOperation = RequestHandle (ApiService::*)(const QString &, qint64, QObject *, ApiCallback<SimpleResponse>);

// Runs one removal and reports it. `context` is the list that asked: the
// answer is taken only while it lives.
template <typename Family>
void removeRecent(
    QObject *context, Family &family, RemoveOperation operation, qint64 id, std::function<void(bool)> finished)
{
    AppContext &app = AppContext::instance();
    ApiService &api = *app.apiService();
    SnackbarBus &snackbars = *app.snackbarBus();
    const QString errorTitle = QStringLiteral("Error");
    // No handle is kept, so nothing here cancels a removal once started. The family can be
    // captured by reference because the providers hold it as a static.
    TokenRunner(*app.tokenStore())
        .run(
            context,
            [&api, &snackbars, &family, operation, id, context, finished, errorTitle](const QString &authorization) {
                return (api.*operation)(authorization, id, context,
                    [&snackbars, &family, id, finished, errorTitle](ApiResult<SimpleResponse> result) {
                        if (!result) {
                            snackbars.showTopError(errorTitle, friendlyApiError(result.error()));
                            finished(false);
                            return;
                        }
                        if (result->success) {
                            // Looked up when the answer arrives, since the shared list may have
                            // been retired meanwhile; then there is no row to take out.
                            if (auto holder = family.find({}))
                                holder->removeTitle(id);
                            snackbars.showTopSuccess(QStringLiteral("Success"), result->message);
                        } else {
                            snackbars.showTopError(errorTitle, result->message);
                        }
                        finished(result->success);
                    });
            },
            [&snackbars, finished, errorTitle](const ApiError &) {
                snackbars.showTopError(errorTitle, QStringLiteral("User is not authenticated."));
                finished(false);
            })
        .release();
}

} // namespace

RecentTitleList::RecentTitleList(QObject *parent)
    : TitleListModel(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<RecentTitleList> RecentTitleList::watching(TitleKind::Value kind)
{
    // setKind() returns early when the kind equals the default and would then watch nothing, so
    // the field is set directly and rewatch() runs for either kind.
    auto list = std::make_unique<RecentTitleList>();
    list->m_kind = kind;
    list->rewatch();
    return list;
}

void RecentTitleList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    // The new list is watched before the signal, so listeners find the kind and the rows in
    // agreement.
    m_kind = kind;
    rewatch();
    emit kindChanged();
}

void RecentTitleList::watchCurrent()
{
    // Signed out, the model lets go of its list instead of watching one.
    if (!signedIn())
        return show(nullptr);
    if (m_kind == TitleKind::Series)
        show(titlesOf(recentSeriesProvider().watch({})));
    else
        show(titlesOf(recentMoviesProvider().watch({})));
}

void RecentTitleList::remove(qint64 id)
{
    // The callback uses this, which is also passed as the context. Family and operation are chosen
    // now, so a later setKind() does not redirect a running removal.
    auto finished = [this, id](bool removed) { emit removalFinished(id, removed); };
    if (m_kind == TitleKind::Series)
        removeRecent(this, recentSeriesProvider(), &ApiService::removeRecentSeries, id, finished);
    else
        removeRecent(this, recentMoviesProvider(), &ApiService::removeRecentMovie, id, finished);
}
