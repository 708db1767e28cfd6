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

RecentMovieList::RecentMovieList(QObject *parent)
    : MovieRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<RecentMovieList> RecentMovieList::watching()
{
    auto list = std::make_unique<RecentMovieList>();
    list->rewatch();
    return list;
}

void RecentMovieList::watchCurrent()
{
    show(signedIn() ? recentMoviesProvider().watch({}) : nullptr);
}

void RecentMovieList::removeMovie(qint64 id)
{
    removeRecent(this, recentMoviesProvider(), &ApiService::removeRecentMovie, id,
        [this, id](bool removed) { emit removalFinished(id, removed); });
}

RecentSeriesList::RecentSeriesList(QObject *parent)
    : SeriesRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<RecentSeriesList> RecentSeriesList::watching()
{
    auto list = std::make_unique<RecentSeriesList>();
    list->rewatch();
    return list;
}

void RecentSeriesList::watchCurrent()
{
    show(signedIn() ? recentSeriesProvider().watch({}) : nullptr);
}

void RecentSeriesList::removeSeries(qint64 id)
{
    removeRecent(this, recentSeriesProvider(), &ApiService::removeRecentSeries, id,
        [this, id](bool removed) { emit removalFinished(id, removed); });
}
