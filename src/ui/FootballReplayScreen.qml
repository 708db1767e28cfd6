pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Replays of finished matches: every replay, newest first, then one row per league.
Page {
    id: root
    objectName: "footballReplayScreen"
    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: "Football Replays"
        RefreshButton {
            busy: feed.loading
            onClicked: root.reload()
        }
        ThemeToggleButton {}
    }

    function reload(): void { feed.reload(); }

    FootballReplayFeed { id: feed }

    FootballSections {
        anchors.fill: parent
        feed: feed
        emptyText: "No replays found."
        card: Component {
            FootballRecordingCard {
                required property var modelData
                width: 400
                height: 220
                recording: modelData
                badge: "Replay"
                streamKey: "stream"
            }
        }
    }
}
