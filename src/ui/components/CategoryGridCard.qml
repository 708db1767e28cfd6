import QtQuick
import Zentri

// A title in a category grid: a raised card filling its cell and a bold title; a movie's badges
// are larger. A long press, or "Oscar Information" in its menu, asks for a movie's Oscar
// information (secondaryActivated).
PosterCard {
    secondaryText: title.oscarReason.length > 0 ? "Oscar Information" : ""
    secondaryIcon: "emoji_events"
    fixedPosterRatio: false
    raised: true
    badgeTextSize: title.isSeries ? 12 : 15
    hqOffsetBeside4K: 50
    titleWeight: Font.Bold
}
