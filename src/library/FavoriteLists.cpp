/*
 * Picks the shared favourites list, series or movies, that the model shows.
 */
#include "library/FavoriteLists.h"

void FavoriteTitleList::watchSignedIn()
{
    if (kind() == TitleKind::Series)
        show(titlesOf(favoriteSeriesListFamily().watch({})));
    else
        show(titlesOf(favoriteMoviesFamily().watch({})));
}
