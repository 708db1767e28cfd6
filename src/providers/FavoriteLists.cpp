/*
 * Connects the list model to the shared favourites of its kind.
 */
#include "providers/FavoriteLists.h"

void FavoriteTitleList::watchSignedIn()
{
    if (kind() == TitleKind::Series)
        show(titlesOf(favoriteSeriesListProvider().watch({})));
    else
        show(titlesOf(favoriteMoviesProvider().watch({})));
}
