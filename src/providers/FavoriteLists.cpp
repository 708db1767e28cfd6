#include "providers/FavoriteLists.h"

#include "base/AppContext.h"
#include "providers/UserProvider.h"

namespace {

bool signedIn()
{
    return AppContext::instance().userProvider()->isSignedIn();
}

// Watches again whenever the user changes.
void followUser(TitleListModel *list, const std::function<void()> &rewatch)
{
    QObject::connect(AppContext::instance().userProvider(), &UserProvider::userChanged, list, rewatch);
}

} // namespace

FavoriteMovieList::FavoriteMovieList(QObject *parent)
    : MovieRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<FavoriteMovieList> FavoriteMovieList::watching()
{
    auto list = std::make_unique<FavoriteMovieList>();
    list->rewatch();
    return list;
}

void FavoriteMovieList::watchCurrent()
{
    show(signedIn() ? favoriteMoviesProvider().watch({}) : nullptr);
}

FavoriteSeriesList::FavoriteSeriesList(QObject *parent)
    : SeriesRows(parent)
{
    followUser(this, [this] { rewatch(); });
}

std::unique_ptr<FavoriteSeriesList> FavoriteSeriesList::watching()
{
    auto list = std::make_unique<FavoriteSeriesList>();
    list->rewatch();
    return list;
}

void FavoriteSeriesList::watchCurrent()
{
    show(signedIn() ? favoriteSeriesListProvider().watch({}) : nullptr);
}
