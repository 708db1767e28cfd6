import QtQuick
import Zentri

// A movie or series in an editor's collection: a movie's rating badge shows only when the
// movie has a rating.
PosterCard {
    ratingMode: "present"
}
