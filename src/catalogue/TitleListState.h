#pragma once

#include "data/models/TitleRecords.h"

#include <QList>
#include <QString>
#include <optional>

// What one paged list shows: every title loaded so far and where paging stands.
// MoviesState and SeriesState are the catalogue's two; search, favourites and recent rows
// reuse them with holders of their own.
template <typename Item> struct TitleListState
{
    QList<Item> items; // in server order, page after page
    int currentPage = 1; // the next page to ask for (not the last one received)
    bool isLoading = false; // a page request is in flight
    bool hasMore = true; // the server reported further pages
    qint64 total = 0; // the item count the server reported with the last page
    std::optional<QString> error; // the text form of the last failure; none after a success
};

using MoviesState = TitleListState<Movie>;
using SeriesState = TitleListState<Series>;
