#pragma once

#include <QString>
#include <optional>

// Whether one title is among the signed-in user's favourites, as the service last said. An
// immutable value: a change is a new value made by copyWith(). It starts loading, because its
// holder asks the service as soon as it is created.
struct FavoriteState
{
    // The members copyWith() replaces; a member not set keeps its value. A given error
    // replaces the old one; withoutError() removes it whatever else was given.
    class Changes
    {
    public:
        Changes &isLoading(bool value)
        {
            m_isLoading = value;
            return *this;
        }
        Changes &isFavorite(bool value)
        {
            m_isFavorite = value;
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
        friend struct FavoriteState;
        std::optional<bool> m_isLoading;
        std::optional<bool> m_isFavorite;
        std::optional<QString> m_error;
        bool m_clearError = false;
    };

    bool isLoading = true; // a check or a toggle is under way
    bool isFavorite = false;
    std::optional<QString> error; // the last failure, to be shown once and then cleared

    FavoriteState copyWith(Changes changes) const
    {
        FavoriteState next = *this;
        if (changes.m_isLoading)
            next.isLoading = *changes.m_isLoading;
        if (changes.m_isFavorite)
            next.isFavorite = *changes.m_isFavorite;
        if (changes.m_clearError)
            next.error.reset();
        else if (changes.m_error)
            next.error = std::move(changes.m_error);
        return next;
    }

    bool operator==(const FavoriteState &) const = default;
};
