import QtQuick
import QtQuick.Controls
import Zentri

// One tab of an actor's titles: raised cards in a grid (the next page 500 px before the end),
// or `emptyText` when the actor has none of this kind.
Item {
    id: root
    // The movie or series list of an ActorMedia.
    required property var list
    required property string emptyText
    required property int columns

    PlainLabel {
        objectName: "actorTitlesEmpty"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: root.list.count === 0
        text: root.emptyText
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }
    GridView {
        id: grid
        objectName: "actorTitleGrid"
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        topMargin: 6
        bottomMargin: 6
        visible: root.list.count > 0
        model: root.list
        clip: true
        cellWidth: width / root.columns
        cellHeight: (cellWidth - 12) / 0.65 + 12
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: cell
            required property titleView title
            width: (GridView.view as GridView).cellWidth
            height: (GridView.view as GridView).cellHeight
            PosterCard {
                anchors.fill: parent
                anchors.margins: 2
                title: cell.title
                fixedPosterRatio: false
                raised: true
                titleWeight: Font.Bold
                titleLines: 2
            }
        }
        // Footers cannot be bound components on Qt 6.4 (they fail to build).
        // qmllint disable unqualified
        footer: ListEndItem {
            list: root.list
            view: grid
            width: grid.width - 12
            height: visible ? 64 : 0
        }
        // qmllint enable unqualified
    }
    LoadMoreTrigger {
        view: grid
        list: root.list
    }
}
