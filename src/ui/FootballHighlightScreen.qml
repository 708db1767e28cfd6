pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Highlights: every highlight, newest first, then one row per league.
Page {
    id: root
    objectName: "footballHighlightScreen"
    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: "Football Highlights"
        RefreshButton {
            busy: feed.loading
            onClicked: root.reload()
        }
        ThemeToggleButton {}
    }

    function reload(): void { feed.reload(); }

    FootballHighlightFeed { id: feed }

    FootballSections {
        anchors.fill: parent
        feed: feed
        emptyText: "No highlights found."
        card: Component {
            FootballRecordingCard {
                required property var modelData
                width: 400
                height: 220
                recording: modelData
                badge: "Highlight"
                streamKey: "hstream"
            }
        }
    }
}
