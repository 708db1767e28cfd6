import QtQuick
import Zentri

// A movie in a row or a trending grid: rating, 4K and HQ badges; a tap opens the movie.
TitleCard {
    isSeries: false
}
