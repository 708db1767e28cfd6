import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Actors from the movie database: the popular ones in a grid that loads until it fills the
// window and then page by page as it scrolls, or, while the field holds text, the actors
// found by that name. Any actor opens their titles.
Page {
    id: root
    objectName: "actorSearchScreen"
    readonly property int columns: Responsive.gridColumns(Math.min(width, 1200) - 16, AppThemes.gridCardMinWidth,
                                                          AppThemes.gridCardMaxWidth, 16)
    readonly property real cellRatio: 0.8

    background: Rectangle { color: AppThemes.current.background }
    header: CenteredTopBar {
        centre: PlainLabel {
            text: "သရုပ်ဆောင်နာမည်ဖြင့်ရှာရန်"
            font.family: Fonts.body
            font.pixelSize: AppThemes.textTitle
            font.bold: true
            color: AppThemes.current.topBarTitle
        }
        ThemeToggleButton {}
    }

    PopularActorList { id: popular }
    ActorSearchResults {
        id: found
        query: field.text
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 1200)
        height: parent.height
        spacing: 0

        SearchField {
            id: field
            objectName: "actorSearchField"
            Layout.fillWidth: true
            Layout.margins: AppThemes.spacingLarge
            placeholderText: "Enter actor name..."
            font.pixelSize: AppThemes.textSubtitle
            busy: found.loading
            clearable: false
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: field.text.length === 0

            BusyIndicator {
                anchors.centerIn: parent
                visible: popular.count === 0 && popular.loading
                running: visible
            }
            PlainLabel {
                objectName: "popularMessage"
                anchors.centerIn: parent
                visible: popular.count === 0 && !popular.loading
                text: "No popular actors found."
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            GridView {
                id: grid
                objectName: "popularGrid"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                visible: popular.count > 0
                model: popular
                clip: true
                cellWidth: width / root.columns
                cellHeight: (cellWidth - 16) / root.cellRatio + 16
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: cell
                    required property string name
                    required property string photo
                    width: (GridView.view as GridView).cellWidth
                    height: (GridView.view as GridView).cellHeight
                    ActorGridCard {
                        anchors.fill: parent
                        anchors.margins: 8
                        name: cell.name
                        photo: cell.photo
                    }
                }
                // Footers cannot be bound components on Qt 6.4 (they fail to build).
                // qmllint disable unqualified
                footer: Item {
                    width: grid.width
                    height: popular.hasMore ? 48 : 0
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        // Only while it can be seen: an unseen spinner still draws frames.
                        visible: popular.hasMore && parent.y < grid.contentY + grid.height
                        running: visible
                    }
                }
                // qmllint enable unqualified

                function nearEnd(): bool {
                    return contentY - originY >= contentHeight - height - 500;
                }
                // Loads until the actors fill the window; a failed page adds nothing, so this
                // never repeats it on its own.
                function fill(): void {
                    if (width > 0 && contentHeight <= height && popular.hasMore)
                        popular.fetchMore();
                }
                onContentYChanged: if (nearEnd()) popular.fetchMore()
                onHeightChanged: fillSoon.restart()
                onCountChanged: fillSoon.restart()
                Timer {
                    id: fillSoon
                    interval: 0
                    onTriggered: grid.fill()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: field.text.length > 0

            DetailErrorView {
                objectName: "actorSearchError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 480)
                visible: found.error.length > 0
                message: found.errorMessage
                detail: found.error
                retryShown: false
            }
            ListView {
                objectName: "actorResults"
                anchors.fill: parent
                visible: found.error.length === 0
                model: found
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ActorResultTile {
                    width: ListView.view.width
                }
            }
        }
    }
}
