import QtQuick
import QtQuick.Controls
import Zentri

// The full grid of one category (`title` names it): the title with the total, the cards in the
// columns the grid rule gives its width, and the next page near the end.
Page {
    id: root
    required property var list
    // One cell: a component whose root takes the `title` role and fills a cell of `grid`.
    required property Component card
    required property real cellRatio
    required property string emptyText

    readonly property int columns: Responsive.gridColumns(grid.width - 12, AppThemes.gridCardMinWidth,
                                                          AppThemes.gridCardMaxWidth, 12)
    readonly property real cellWidth: (grid.width - 12) / root.columns

    function reload(): void { root.list.reload(); }

    background: Rectangle { color: AppThemes.current.background }
    header: CenteredTopBar {
        title: root.title + " (" + root.list.total + ")"
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.list.count === 0 && root.list.loading
        running: visible
    }
    Text {
        objectName: "gridMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: root.list.count === 0 && !root.list.loading && root.list.error.length === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.emptyText
        textFormat: Text.PlainText
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }
    DetailErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: root.list.count === 0 && !root.list.loading && root.list.error.length > 0
        message: root.list.errorMessage
        detail: root.list.error
        onRetry: root.list.fetchMore()
    }

    GridView {
        id: grid
        objectName: "titleGrid"
        anchors.fill: parent
        leftMargin: 6
        rightMargin: 6
        topMargin: 12
        bottomMargin: 12
        visible: root.list.count > 0
        model: root.list
        clip: true
        cellWidth: root.cellWidth
        cellHeight: (root.cellWidth - 12) / root.cellRatio + 12
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: root.card
        // Footers cannot be bound components on Qt 6.4 (they fail to build), so they reach the
        // file's ids freely.
        // qmllint disable unqualified
        footer: ListEndItem {
            list: root.list
            view: grid
            width: grid.width - 24
            height: visible ? 80 : 0
        }
        // qmllint enable unqualified
    }

    LoadMoreTrigger {
        view: grid
        list: root.list
    }
}
