import QtQuick
import QtQuick.Controls
import Zentri

// One trending period of movies or series: a grid in the columns the grid rule gives its width.
// Movies are the row cards; series fill their cells with the poster.
Item {
    id: root
    property int kind: TitleKind.Movie
    required property int category
    readonly property string emptyText: root.kind === TitleKind.Series ? "No trending series found." : "No trending movies found."

    TitleList {
        id: titles
        kind: root.kind
        category: root.category
    }
    readonly property TitleList list: titles

    function reload(): void { root.list.reload(); }

    readonly property int columns: Responsive.gridColumns(width - 14, AppThemes.gridCardMinWidth, AppThemes.gridCardMaxWidth, 10)

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.list.count === 0 && root.list.loading
        running: visible
    }
    Text {
        objectName: "trendingMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: root.list.count === 0 && !root.list.loading
        text: root.list.error.length > 0 ? root.list.errorMessage : root.emptyText
        textFormat: Text.PlainText
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }

    GridView {
        id: grid
        objectName: "trendingGrid"
        anchors.fill: parent
        leftMargin: 7
        rightMargin: 7
        topMargin: 12
        bottomMargin: 12
        visible: root.list.count > 0
        model: root.list
        clip: true
        cellWidth: (width - 14) / root.columns
        cellHeight: cellWidth / 0.55
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: PosterCard {
            // The grid hands its cell size to the card through the attached view (typed as any view).
            // qmllint disable type
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            // qmllint enable type
            fixedPosterRatio: !title.isSeries
        }
        // Footers cannot be bound components on Qt 6.4 (they fail to build), so they reach the
        // file's ids freely.
        // qmllint disable unqualified
        footer: ListEndItem {
            list: root.list
            view: grid
            width: grid.width - 14
            height: visible ? 80 : 0
        }
        // qmllint enable unqualified
    }

    LoadMoreTrigger {
        view: grid
        list: root.list
    }
}
