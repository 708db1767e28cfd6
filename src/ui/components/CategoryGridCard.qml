import QtQuick
import Zentri

// A title in a category grid: a raised card filling its cell and a bold title; a movie's badges
// are larger. A long press or a right click asks for the Oscar information (secondaryActivated).
PosterCard {
    fixedPosterRatio: false
    raised: true
    badgeTextSize: title.isSeries ? 12 : 15
    hqOffsetBeside4K: 50
    titleWeight: Font.Bold
}
