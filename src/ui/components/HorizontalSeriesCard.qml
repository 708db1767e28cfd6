import QtQuick
import Zentri

// A series in a row: the season badge; a tap opens the series.
TitleCard {
    isSeries: true
}
