pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// Shown over the darkened picture when playback failed: the message, "Go Back" and "Retry".
Rectangle {
    id: root
    objectName: "playerErrorView"
    property string message: ""
    signal goBack()
    signal retry()

    color: AppThemes.busyVeil

    // Swallows input meant for whatever lies behind.
    MouseArea { anchors.fill: parent; hoverEnabled: true }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: AppThemes.spacingLarge
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error"
            size: 64
            color: AppThemes.current.error
        }
        Label {
            Layout.fillWidth: true
            text: root.message
            color: AppThemes.onVideoSecondary
            font.pixelSize: AppThemes.textBody
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: AppThemes.spacingLarge
            Button {
                objectName: "goBackButton"
                text: "Go Back"
                flat: true
                Material.foreground: AppThemes.onVideo
                onClicked: root.goBack()
            }
            Button {
                objectName: "retryButton"
                text: "Retry"
                icon.source: ""
                highlighted: true
                contentItem: Row {
                    spacing: 6
                    AppIcon { name: "refresh"; size: 18; color: AppThemes.onVideo; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "Retry"; color: AppThemes.onVideo; anchors.verticalCenter: parent.verticalCenter; font.bold: true }
                }
                onClicked: root.retry()
            }
        }
    }
}
