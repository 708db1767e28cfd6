import QtQuick
import Zentri

// A movie in a category grid: a raised card filling its cell, larger badges, a bold title.
// A long press or a right click asks for the Oscar information (secondaryActivated).
TitleCard {
    isSeries: false
    fixedPosterRatio: false
    raised: true
    badgeTextSize: 15
    hqOffsetBeside4K: 50
    titleWeight: Font.Bold
}
