import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The account's download and watch history: two tabs, each its own paged, date-grouped list
// with its own scroll position, loaded when its tab is first shown.
// (No ComponentBehavior pragma: on Qt 6.4 a Loader cannot build a bound inline component.)
Page {
    id: root
    objectName: "historyScreen"
    background: Rectangle { color: AppThemes.current.background }

    header: TopBar {
        title: "History"
        centredTitle: true
        RefreshButton {
            busy: root.shownTab ? root.shownTab.loading : false
            onClicked: root.reload()
        }
    }

    readonly property HistoryListView shownTab: tabs.currentIndex === 0 ? downloadList : streams.item as HistoryListView

    // The tab on show starts again.
    function reload(): void {
        if (root.shownTab)
            root.shownTab.reload();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "historyTabs"
            onCurrentIndexChanged: if (currentIndex === 1) streams.active = true
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(root.width, 900)
            background: Rectangle { color: AppThemes.current.background }
            TabButton {
                objectName: "downloadsTab"
                text: "Downloads"
                font.family: Fonts.title
                font.capitalization: Font.MixedCase
                contentItem: HistoryTabLabel { text: "Downloads"; iconName: "download"; selected: tabs.currentIndex === 0 }
            }
            TabButton {
                objectName: "streamsTab"
                text: "Streams"
                font.family: Fonts.title
                font.capitalization: Font.MixedCase
                contentItem: HistoryTabLabel { text: "Streams"; iconName: "play_arrow"; selected: tabs.currentIndex === 1 }
            }
        }

        StackLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false // a layout fills by default
            Layout.preferredWidth: Math.min(root.width, 900)
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            HistoryListView {
                id: downloadList
                objectName: "downloadHistory"
                kind: HistoryList.Downloads
            }
            // The streams are asked for once their tab is first shown.
            Loader {
                id: streams
                active: false
                sourceComponent: HistoryListView {
                    objectName: "streamHistory"
                    kind: HistoryList.Streams
                }
            }
        }
    }
}
