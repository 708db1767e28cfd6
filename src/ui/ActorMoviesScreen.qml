pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// One actor's titles from the service, in a Movies tab and a Series tab, each paged on its own.
Page {
    id: root
    objectName: "actorMoviesScreen"
    required property string name
    readonly property int columns: Responsive.gridColumns(width - 12, AppThemes.gridCardMinWidth, AppThemes.gridCardMaxWidth, 4)

    background: Rectangle { color: AppThemes.current.background }
    header: Column {
        CenteredTopBar {
            width: parent.width
            title: root.name
            ThemeToggleButton {}
        }
        TabBar {
            id: tabBar
            objectName: "actorTabs"
            width: parent.width
            background: Item {}
            Repeater {
                model: ["Movies", "Series"]
                TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    objectName: "tab_" + modelData
                    text: modelData
                    font.family: Fonts.title
                    font.pixelSize: 16
                    font.capitalization: Font.MixedCase
                    contentItem: Text {
                        text: tabButton.text
                        font: tabButton.font
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: tabBar.currentIndex === tabButton.index ? AppThemes.current.primary : AppThemes.current.bodyLarge
                    }
                }
            }
        }
    }

    ActorMedia {
        id: media
        name: root.name
    }

    function reload(): void { media.retry(); }
    readonly property var movieList: media.movies
    readonly property var seriesList: media.series

    BusyIndicator {
        anchors.centerIn: parent
        visible: media.loading && root.movieList.count === 0 && root.seriesList.count === 0
        running: visible
    }
    DetailErrorView {
        objectName: "actorTitlesError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: !media.loading && media.error.length > 0
        message: media.errorMessage
        detail: media.error
        onRetry: media.retry()
    }
    Item {
        anchors.fill: parent
        visible: !media.loading && media.error.length === 0
        ActorTitleGrid {
            anchors.fill: parent
            visible: tabBar.currentIndex === 0
            list: root.movieList
            emptyText: "No movies found for " + root.name
            columns: root.columns
        }
        ActorTitleGrid {
            anchors.fill: parent
            visible: tabBar.currentIndex === 1
            list: root.seriesList
            emptyText: "No series found for " + root.name
            columns: root.columns
        }
    }
}
