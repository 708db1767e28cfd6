pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A row of the movies or series an answer names, 250 high, cards 150 wide and 4 apart;
// a card opens its title's detail screen. Takes no space without titles.
ListView {
    id: root
    required property var titles
    required property bool isSeries
    property color backdrop: AppThemes.current.background

    visible: root.titles.length > 0
    height: root.visible ? 250 : 0
    orientation: ListView.Horizontal
    StripScroller { view: root }
    spacing: 4
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.visible ? root.titles : []
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
    delegate: PosterCard {
        required property titleView modelData
        objectName: root.isSeries ? "answerSeriesCard" : "answerMovieCard"
        width: 150
        title: modelData
        backdrop: root.backdrop
    }
}
