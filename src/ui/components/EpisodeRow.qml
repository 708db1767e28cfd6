pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// One episode of a series' list: play mark (a spinner while its link is fetched), name,
// counts and, where the series allows downloads, a download button. A right click, the menu
// key or Shift+F10 offers the same two steps in a menu.
Rectangle {
    id: root
    required property episodeView episode
    property bool linkBusy: false
    property bool downloadBusy: false
    property bool downloadable: false
    signal play()
    signal download()

    implicitHeight: 68
    radius: 12
    color: AppThemes.current.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: AppThemes.spacing
        Item {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            AppIcon { anchors.centerIn: parent; visible: !root.linkBusy; name: "play_circle"; size: 32; color: AppThemes.current.primary }
            BusyIndicator { objectName: "episodeLinkBusy"; anchors.fill: parent; running: root.linkBusy; visible: running }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            PlainLabel {
                Layout.fillWidth: true
                text: root.episode.name
                elide: Text.ElideRight
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textBodyLarge
                color: AppThemes.current.bodyLarge
            }
            RowLayout {
                spacing: AppThemes.spacing
                DetailHeaderLine { iconName: "visibility"; text: String(root.episode.viewCount) }
                DetailHeaderLine { iconName: "download"; text: String(root.episode.downloadCount) }
                DetailHeaderLine { iconName: "storage"; text: root.episode.fileSize.length > 0 ? root.episode.fileSize : "N/A" }
            }
        }
        Item {
            visible: root.downloadable
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            BusyIndicator { objectName: "episodeDownloadBusy"; anchors.fill: parent; running: root.downloadBusy; visible: running }
            IconButton {
                objectName: "episodeDownloadButton"
                anchors.centerIn: parent
                visible: !root.downloadBusy
                enabled: !root.linkBusy
                iconName: "download"
                iconColor: AppThemes.current.primary
                tooltip: "Download"
                onClicked: root.download()
            }
        }
    }
    readonly property bool idle: !root.linkBusy && !root.downloadBusy
    ContextMenuHost {
        id: menuHost
        menu: Component {
            ContextMenu {
                objectName: "episodeContextMenu"
                MenuEntry {
                    objectName: "menuWatch"
                    text: "Watch"
                    iconName: "play_arrow"
                    enabled: root.idle
                    onTriggered: root.play()
                }
                MenuEntry {
                    objectName: "menuDownload"
                    visible: root.downloadable
                    text: "Download"
                    iconName: "download"
                    enabled: root.idle
                    onTriggered: root.download()
                }
            }
        }
    }
    readonly property alias menu: menuHost

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler {
        objectName: "episodeTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            if (root.idle)
                root.play();
        }
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.episode.name
    Keys.onPressed: event => {
        if (menuHost.takeKey(event))
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            if (root.idle)
                root.play();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 12 }
}
