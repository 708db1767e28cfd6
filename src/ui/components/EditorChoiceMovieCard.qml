import QtQuick
import Zentri

// A movie in an editor's collection: the rating badge only when the movie has a rating.
TitleCard {
    isSeries: false
    ratingMode: "present"
}
