pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The downloads of this computer, newest first. Opened with a link and a file name, it adds
// that download once the list is rebuilt from the store. A finished file plays in the
// built-in player; the folder view shows where files are, with Copy and the file manager.
Page {
    id: root
    objectName: "downloadManagerScreen"
    property string url: ""
    property string filename: ""

    background: Rectangle { color: AppThemes.current.background }

    DownloadManager { id: downloads }

    Component.onCompleted: downloads.setUp(root.url, root.filename)

    function play(fileName: string, displayName: string): void {
        const fileUrl = downloads.playableUrl(fileName);
        if (fileUrl.length > 0)
            Navigator.pushNamed("/download-player", { fileUrl: fileUrl, fileName: fileName, displayName: displayName });
    }
    function askDelete(fileName: string): void {
        deleteDialog.fileName = fileName;
        deleteDialog.open();
    }

    header: CenteredTopBar {
        title: "Download Manager"
        IconButton {
            objectName: "helpButton"
            iconName: "help_outline"
            tooltip: "Help"
            onClicked: helpDialog.open()
        }
        ThemeToggleButton {}
    }

    Column {
        objectName: "emptyDownloads"
        anchors.centerIn: parent
        visible: downloads.count === 0
        spacing: AppThemes.spacingSmall
        AnimationPlayer {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            height: 250
            name: "empty"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No Downloads"
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.textTitle
            color: AppThemes.current.bodyLarge
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Your downloaded files will appear here."
            font.family: Fonts.body
            font.pixelSize: AppThemes.textBody
            color: AppThemes.current.bodyMedium
        }
    }

    ListView {
        id: list
        objectName: "downloadList"
        anchors.fill: parent
        anchors.margins: 8
        visible: downloads.count > 0
        model: downloads
        spacing: 8
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: DownloadCard {
            id: card
            width: list.width
            manager: downloads
            onDeleteRequested: name => root.askDelete(name)
            onPlayRequested: (name, shownName) => root.play(name, shownName)
            onFolderRequested: folderDialog.open()
            onMenuRequested: (name, shownName, status, at) => {
                cardMenu.fileName = name;
                cardMenu.displayName = shownName;
                cardMenu.status = status;
                cardMenu.openFor(card, at.x, at.y, card.activeFocus);
            }
        }
    }

    // What the card offers, in the same words: its buttons, and the deletion its long press asks for.
    ContextMenu {
        id: cardMenu
        objectName: "downloadCardMenu"
        property string fileName: ""
        property string displayName: ""
        property string status: ""
        MenuEntry {
            objectName: "menuPause"
            text: "Pause"
            iconName: "pause"
            visible: cardMenu.status === "running"
            onTriggered: downloads.pause(cardMenu.fileName)
        }
        MenuEntry {
            objectName: "menuResume"
            text: "Resume"
            iconName: "play_arrow"
            visible: cardMenu.status === "paused" || cardMenu.status === "failed"
            onTriggered: downloads.resume(cardMenu.fileName)
        }
        MenuEntry {
            objectName: "menuPlay"
            text: "Play"
            iconName: "play_circle"
            visible: cardMenu.status === "complete"
            onTriggered: root.play(cardMenu.fileName, cardMenu.displayName)
        }
        MenuEntry {
            objectName: "menuShowFolder"
            text: "Show Folder"
            iconName: "folder"
            onTriggered: folderDialog.open()
        }
        MenuEntry {
            objectName: "menuOpenFile"
            text: "Open with Another App"
            iconName: "open_in_new"
            visible: cardMenu.status === "complete"
            onTriggered: downloads.openFile(cardMenu.fileName)
        }
        MenuEntry {
            objectName: "menuDelete"
            text: "Delete"
            iconName: "delete"
            onTriggered: root.askDelete(cardMenu.fileName)
        }
    }

    Dialog {
        id: folderDialog
        objectName: "downloadFolderDialog"
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        width: Math.min(root.width - 32, 520)
        padding: 24
        font.capitalization: Font.MixedCase
        background: Rectangle {
            radius: 16
            color: AppThemes.current.card
        }
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }

        contentItem: ColumnLayout {
            spacing: AppThemes.spacing
            Label {
                Layout.fillWidth: true
                text: "Download Folder"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textTitle
                color: AppThemes.current.bodyLarge
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: pathText.implicitHeight + 16
                radius: 8
                color: AppThemes.current.background
                TextEdit {
                    id: pathText
                    objectName: "downloadFolderPath"
                    anchors.fill: parent
                    anchors.margins: 8
                    text: downloads.downloadFolderText
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textBody
                    color: AppThemes.current.bodyLarge
                    selectionColor: AppThemes.current.primary
                    selectedTextColor: AppThemes.current.textOnPrimary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppThemes.spacingSmall
                OutlinedButton {
                    objectName: "copyFolderButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Copy"
                    onClicked: downloads.copyFolderPath()
                }
                OutlinedButton {
                    objectName: "openFolderInFilesButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Open in Files"
                    onClicked: downloads.openFolder()
                }
                PrimaryButton {
                    objectName: "folderCloseButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Close"
                    onClicked: folderDialog.close()
                }
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDownloadDialog"
        property string fileName: ""
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: Overlay.overlay
        width: Math.min(root.width - 64, 420)
        padding: 24
        font.capitalization: Font.MixedCase
        background: Rectangle {
            radius: 16
            color: AppThemes.current.card
        }
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }

        contentItem: ColumnLayout {
            spacing: AppThemes.spacing
            AnimationPlayer {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                name: "delete"
                loops: 1
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Delete Download"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textTitle
                color: AppThemes.current.bodyLarge
            }
            Label {
                objectName: "deleteDownloadText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "Are you sure you want to delete \"" + deleteDialog.fileName + "\"? This cannot be undone."
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyMedium
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppThemes.spacing
                OutlinedButton {
                    objectName: "deleteCancelButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    text: "Cancel"
                    onClicked: deleteDialog.close()
                }
                DangerButton {
                    objectName: "deleteConfirmButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    text: "Delete"
                    onClicked: {
                        deleteDialog.close();
                        downloads.deleteDownload(deleteDialog.fileName);
                    }
                }
            }
        }
    }

    Dialog {
        id: helpDialog
        objectName: "downloadHelpDialog"
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: Overlay.overlay
        width: Math.min(root.width - 32, 500)
        padding: 24
        font.capitalization: Font.MixedCase
        background: Rectangle {
            radius: 16
            color: AppThemes.current.card
        }
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }

        contentItem: ColumnLayout {
            spacing: AppThemes.spacingLarge
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 64
                implicitHeight: 64
                radius: 32
                color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 0.15)
                AppIcon {
                    anchors.centerIn: parent
                    name: "help_outline"
                    size: 36
                    color: AppThemes.current.primary
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Downloads Folder ထဲက Zentri Movies Folder ထဲမှာ Download ဆွဲထားသော ဇာတ်ကား ဇာတ်လမ်းတွဲများရှိမည်ဖြစ်ပါသည်။"
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                lineHeight: 1.5
                color: AppThemes.current.bodyLarge
            }
            PrimaryButton {
                objectName: "helpOkButton"
                Layout.fillWidth: true
                text: "OK"
                onClicked: helpDialog.close()
            }
        }
    }
}
