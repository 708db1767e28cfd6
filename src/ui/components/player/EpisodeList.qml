import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// The episodes of the series: a spinner while loading, "No episodes found" when empty,
// otherwise one row per episode with the one now playing highlighted.
Item {
    id: root
    property var episodes: []
    property bool loading: false
    property int currentId: 0
    signal chosen(int episodeId)

    BusyIndicator {
        anchors.centerIn: parent
        running: root.loading
        visible: running
        Material.accent: "white"
    }
    Label {
        anchors.centerIn: parent
        visible: !root.loading && root.episodes.length === 0
        text: "No episodes found"
        color: Qt.rgba(1, 1, 1, 0.54)
    }
    ListView {
        objectName: "episodeListView"
        anchors.fill: parent
        visible: !root.loading && root.episodes.length > 0
        clip: true
        model: root.episodes
        delegate: ItemDelegate {
            id: row
            required property var modelData
            readonly property bool current: modelData.id === root.currentId
            width: ListView.view.width
            background: Rectangle {
                color: row.current ? Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g,
                                             AppThemes.current.primary.b, 0.2)
                                   : (row.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent")
            }
            contentItem: RowLayout {
                spacing: 12
                AppIcon {
                    name: "play_circle"
                    size: 24
                    color: row.current ? AppThemes.current.primary : Qt.rgba(1, 1, 1, 0.7)
                }
                Label {
                    Layout.fillWidth: true
                    text: row.modelData.episodename
                    color: row.current ? AppThemes.current.primary : "white"
                    font.bold: row.current
                    elide: Text.ElideRight
                }
            }
            onClicked: root.chosen(modelData.id)
        }
    }
}
