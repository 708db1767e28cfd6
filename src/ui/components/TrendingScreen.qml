pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Trending titles by period: a tab each for today, the week and the month. A tab's list is
// watched from the first time it is shown until the screen closes.
Page {
    id: root
    // Three components, one per period in tab order; each builds a TrendingTab.
    required property list<Component> tabs

    // The tab on show starts again.
    function reload(): void {
        const tab = pages.currentItem as Loader;
        const shown = tab ? tab.item as TrendingTab : null;
        if (shown)
            shown.reload();
    }

    background: Rectangle { color: AppThemes.current.background }
    header: Column {
        CenteredTopBar {
            width: parent.width
            title: root.title
            ThemeToggleButton {}
        }
        TabBar {
            id: tabBar
            objectName: "trendingTabs"
            width: parent.width
            currentIndex: pages.currentIndex
            background: Item {}
            Repeater {
                model: ["Today", "Weekly", "Monthly"]
                TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    objectName: "tab_" + modelData
                    text: modelData
                    font.family: Fonts.title
                    font.pixelSize: 16
                    font.capitalization: Font.MixedCase
                    palette.buttonText: AppThemes.current.bodyLarge
                    contentItem: Text {
                        text: tabButton.text
                        font: tabButton.font
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: tabBar.currentIndex === tabButton.index ? AppThemes.current.primary : AppThemes.current.bodyLarge
                    }
                    onClicked: pages.currentIndex = tabButton.index
                }
            }
        }
    }

    SwipeView {
        id: pages
        objectName: "trendingPages"
        Accessible.name: root.title
        anchors.fill: parent
        clip: true
        Repeater {
            model: root.tabs.length
            Loader {
                id: tab
                required property int index
                property bool visited: SwipeView.isCurrentItem
                // A tab out of sight keeps its place but takes no Tab stops.
                visible: tab.SwipeView.isCurrentItem || (pages.contentItem as ListView).moving
                onVisitedChanged: if (!tab.visited && tab.item) tab.visited = true
                active: tab.visited
                sourceComponent: root.tabs[tab.index]
            }
        }
    }
}
