pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Upcoming and live matches: all of them, then one row per league, each with "See all".
Page {
    id: root
    objectName: "footballLiveScreen"
    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: "Football Live"
        RefreshButton {
            busy: feed.loading
            onClicked: root.reload()
        }
        ThemeToggleButton {}
    }

    function reload(): void { feed.reload(); }

    FootballMatchFeed { id: feed }

    FootballSections {
        anchors.fill: parent
        feed: feed
        emptyText: "No live matches available."
        seeAll: true
        onSeeAllRequested: (title, items) => Navigator.pushNamed("/football-category", { title: title, matches: items })
        card: Component {
            FootballMatchCard {
                required property var modelData
                width: 400
                height: 220
                match: modelData
            }
        }
    }
}
