pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// The episodes of the series under an "Episodes" heading: a spinner while loading, "No
// episodes found" when empty, otherwise one row per episode with the one now playing
// highlighted. Shown both in the panel beside the picture and in the edge drawer.
ColumnLayout {
    id: root
    required property EpisodePlaylist playlist
    property double currentId: 0
    property int headingSize: 18
    // Shows a close button beside the heading.
    property bool closable: false
    signal chosen(double episodeId)
    signal closeRequested()

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: "Episodes"
            color: AppThemes.onVideo
            font.bold: true
            font.pixelSize: root.headingSize
        }
        IconButton {
            objectName: "closePanelButton"
            tooltip: "Close"
            visible: root.closable
            iconName: "close"
            iconColor: AppThemes.onVideo
            onClicked: root.closeRequested()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        BusyIndicator {
            anchors.centerIn: parent
            running: root.playlist.loading
            visible: running
            Material.accent: AppThemes.onVideo
        }
        Label {
            anchors.centerIn: parent
            visible: !root.playlist.loading && root.playlist.episodes.length === 0
            text: "No episodes found"
            color: AppThemes.onVideoHint
        }
        ListView {
            objectName: "episodeListView"
            anchors.fill: parent
            visible: !root.playlist.loading && root.playlist.episodes.length > 0
            clip: true
            model: root.playlist.episodes
            delegate: ItemDelegate {
                id: row
                required property var modelData
                readonly property bool current: modelData.id === root.currentId
                width: ListView.view.width
                background: Rectangle {
                    color: row.current ? Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g,
                                                 AppThemes.current.primary.b, 0.2)
                                       : (row.hovered ? AppThemes.onVideoHover : "transparent")
                }
                contentItem: RowLayout {
                    spacing: AppThemes.spacing
                    AppIcon {
                        name: "play_circle"
                        size: 24
                        color: row.current ? AppThemes.current.primary : AppThemes.onVideoMuted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        color: row.current ? AppThemes.current.primary : AppThemes.onVideo
                        font.bold: row.current
                        elide: Text.ElideRight
                    }
                }
                onClicked: root.chosen(row.modelData.id)
            }
        }
    }
}
