pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// One live section at full width: its matches one under another.
Page {
    id: root
    objectName: "footballCategoryScreen"
    property var matches: []
    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: root.title
    }

    ListView {
        objectName: "categoryMatches"
        anchors.fill: parent
        anchors.margins: AppThemes.spacingLarge
        spacing: AppThemes.spacingLarge
        clip: true
        model: root.matches
        ScrollBar.vertical: ScrollBar {}
        delegate: FootballMatchCard {
            required property var modelData
            width: ListView.view.width
            height: 200
            match: modelData
            playerTitle: "Zentri Player 2"
        }
    }
}
