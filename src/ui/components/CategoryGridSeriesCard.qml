import QtQuick
import Zentri

// A series in a category grid: the raised card with the season badge and a bold title.
TitleCard {
    isSeries: true
    fixedPosterRatio: false
    raised: true
    titleWeight: Font.Bold
}
