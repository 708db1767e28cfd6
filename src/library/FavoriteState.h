#pragma once

#include <QString>
#include <optional>

// Whether one title is among the signed-in user's favourites, as the service last said. It
// starts loading, because its holder asks the service as soon as it is created.
struct FavoriteState
{
    bool isLoading = true; // a check or a toggle is under way
    bool isFavorite = false;
    std::optional<QString> error; // the last failure, to be shown once and then cleared

    bool operator==(const FavoriteState &) const = default;
};
