pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// One download: its name, size line, the actions its status allows, the progress bar and,
// while it runs, the speed and time left. A right click opens the card's menu at the pointer,
// the menu key or Shift+F10 at the card; a long press asks to delete it.
Rectangle {
    id: root
    required property DownloadManager manager
    required property string fileName
    required property string displayName
    required property string status
    required property string statusText
    required property real progress
    required property string sizeText
    required property string speedText
    required property string timeLeftText
    required property string message

    signal deleteRequested(string fileName)
    signal playRequested(string fileName, string displayName)
    signal folderRequested()
    // `at`: where the menu goes, in the card's coordinates.
    signal menuRequested(string fileName, string displayName, string status, point at)

    objectName: "downloadCard_" + fileName
    radius: 16
    color: AppThemes.current.card
    implicitHeight: content.implicitHeight + 2 * AppThemes.spacingLarge

    readonly property bool running: status === "running"
    readonly property bool resumable: status === "paused" || status === "failed"
    readonly property bool complete: status === "complete"

    MouseArea {
        objectName: "downloadCardArea"
        anchors.fill: parent
        pressAndHoldInterval: 600
        onPressAndHold: root.deleteRequested(root.fileName)
    }
    ContextMenuHost {
        id: menuHost
        onRequested: (x, y) => root.menuRequested(root.fileName, root.displayName, root.status, Qt.point(x, y))
    }

    // Tab reaches it (its buttons follow); the menu key and Shift+F10 open its menu.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: root.displayName + ", " + root.statusText
    Keys.onPressed: event => menuHost.takeKey(event)
    FocusMark { shown: root.activeFocus; radius: 18 }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: AppThemes.spacingLarge
        spacing: AppThemes.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: AppThemes.spacing
            AppIcon {
                name: "insert_drive_file"
                size: 32
                color: AppThemes.current.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "downloadName"
                    Layout.fillWidth: true
                    text: root.displayName
                    textFormat: Text.PlainText
                    font.family: Fonts.title
                    font.bold: true
                    font.pixelSize: AppThemes.textBodyLarge
                    color: AppThemes.current.bodyLarge
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "downloadSize"
                    text: root.sizeText
                    textFormat: Text.PlainText
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textSmall
                    color: AppThemes.current.bodyMedium
                }
            }
            Row {
                spacing: 0
                IconButton {
                    objectName: "pauseButton"
                    visible: root.running
                    iconName: "pause"
                    tooltip: "Pause"
                    iconColor: AppThemes.current.primary
                    onClicked: root.manager.pause(root.fileName)
                }
                IconButton {
                    objectName: "resumeButton"
                    visible: root.resumable
                    iconName: "play_arrow"
                    tooltip: "Resume"
                    iconColor: AppThemes.current.primary
                    onClicked: root.manager.resume(root.fileName)
                }
                IconButton {
                    objectName: "playFileButton"
                    visible: root.complete
                    iconName: "play_circle"
                    tooltip: "Play"
                    iconColor: AppThemes.current.primary
                    onClicked: root.playRequested(root.fileName, root.displayName)
                }
                IconButton {
                    objectName: "openFolderButton"
                    visible: root.complete
                    iconName: "folder"
                    tooltip: "Show Download Folder"
                    iconColor: AppThemes.current.primary
                    onClicked: root.folderRequested()
                }
                IconButton {
                    objectName: "openFileButton"
                    visible: root.complete
                    iconName: "open_in_new"
                    tooltip: "Open with Another App"
                    iconColor: AppThemes.current.primary
                    onClicked: root.manager.openFile(root.fileName)
                }
                BusyIndicator {
                    visible: !root.running && !root.resumable && !root.complete
                    running: visible
                    width: 28
                    height: 28
                }
            }
        }

        Rectangle {
            objectName: "downloadProgress"
            Layout.fillWidth: true
            implicitHeight: 10
            radius: 5
            color: AppThemes.current.divider
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, root.progress))
                height: parent.height
                radius: parent.radius
                color: root.progress < 0.3 ? AppThemes.progressLow
                     : root.progress < 0.7 ? AppThemes.progressMiddle : AppThemes.progressHigh
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "downloadStatusLine"
                Layout.fillWidth: true
                text: root.running ? root.speedText : root.statusText
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textCaption
                color: root.status === "failed" ? AppThemes.current.error : AppThemes.current.bodyMedium
            }
            Label {
                objectName: "downloadTimeLeft"
                visible: root.running
                text: root.timeLeftText
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textCaption
                color: AppThemes.current.bodyMedium
            }
        }
        Label {
            objectName: "downloadMessage"
            Layout.fillWidth: true
            visible: root.status === "failed" && root.message.length > 0
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: AppThemes.textCaption
            color: AppThemes.current.error
        }
    }
}
