#pragma once

#include "data/models/TitleRecords.h"

#include <QList>
#include <QString>
#include <optional>

// What one paged list shows: every title loaded so far and where paging stands. An immutable
// value: a change is a new value made by copyWith(). MoviesState and SeriesState are the
// catalogue's two; search, favourites and recent rows reuse them with holders of their own.
template <typename Item> struct TitleListState
{
    // The members copyWith() replaces; a member not set keeps its value. A given error
    // replaces the old one; withoutError() removes it whatever else was given.
    //   state.copyWith(Changes().isLoading(true).withoutError())
    class Changes
    {
    public:
        Changes &items(QList<Item> value)
        {
            m_items = std::move(value);
            return *this;
        }
        Changes &currentPage(int value)
        {
            m_currentPage = value;
            return *this;
        }
        Changes &isLoading(bool value)
        {
            m_isLoading = value;
            return *this;
        }
        Changes &hasMore(bool value)
        {
            m_hasMore = value;
            return *this;
        }
        Changes &total(qint64 value)
        {
            m_total = value;
            return *this;
        }
        Changes &error(QString value)
        {
            m_error = std::move(value);
            return *this;
        }
        Changes &withoutError()
        {
            m_clearError = true;
            return *this;
        }

    private:
        friend struct TitleListState;
        std::optional<QList<Item>> m_items;
        std::optional<int> m_currentPage;
        std::optional<bool> m_isLoading;
        std::optional<bool> m_hasMore;
        std::optional<qint64> m_total;
        std::optional<QString> m_error;
        bool m_clearError = false;
    };

    QList<Item> items; // in server order, page after page
    int currentPage = 1; // the next page to ask for (not the last one received)
    bool isLoading = false; // a page request is in flight
    bool hasMore = true; // the server reported further pages
    qint64 total = 0; // the item count the server reported with the last page
    std::optional<QString> error; // the text form of the last failure; none after a success

    TitleListState copyWith(Changes changes) const
    {
        TitleListState next = *this;
        if (changes.m_items)
            next.items = std::move(*changes.m_items);
        if (changes.m_currentPage)
            next.currentPage = *changes.m_currentPage;
        if (changes.m_isLoading)
            next.isLoading = *changes.m_isLoading;
        if (changes.m_hasMore)
            next.hasMore = *changes.m_hasMore;
        if (changes.m_total)
            next.total = *changes.m_total;
        if (changes.m_clearError)
            next.error.reset();
        else if (changes.m_error)
            next.error = std::move(changes.m_error);
        return next;
    }
};

using MoviesState = TitleListState<Movie>;
using SeriesState = TitleListState<Series>;
