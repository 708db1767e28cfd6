pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// A centred notice: a large icon, a bold heading, the message, then either one full-width
// button or a pair (`secondaryText` set). accepted() follows the main button, declined() the
// other. Esc is the way out: declined() for a pair; a lone button only acknowledges, so Esc
// counts as it. A click outside closes only a pair, whose second button is the cancel.
Dialog {
    id: root
    property string iconName: "info"
    property color iconColor: AppThemes.current.primary
    property string heading: ""
    property string message: ""
    property string acceptText: "OK"
    property string secondaryText: ""

    signal declined()

    modal: true
    focus: true
    closePolicy: root.secondaryText.length > 0 ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    onRejected: {
        if (root.secondaryText.length > 0)
            root.declined();
        else
            root.accepted();
    }
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 420, 420)
    padding: 24
    font.family: Fonts.body
    font.capitalization: Font.MixedCase

    Overlay.modal: Rectangle {
        color: AppThemes.current.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    background: Rectangle {
        radius: 20
        color: AppThemes.current.surface
    }

    // Carries the dialog's name, so that the open notice can be found among the window's items.
    contentItem: ColumnLayout {
        objectName: root.objectName
        spacing: 12
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: root.iconName
            size: 64
            color: root.iconColor
        }
        Label {
            objectName: "noticeHeading"
            Layout.fillWidth: true
            text: root.heading
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.bold: true
            font.pixelSize: AppThemes.textTitle
            color: AppThemes.current.bodyLarge
        }
        Label {
            objectName: "noticeMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: AppThemes.textBodyLarge
            lineHeight: 1.2
            color: AppThemes.current.bodyMedium
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12
            OutlinedButton {
                objectName: "noticeDecline"
                Layout.fillWidth: true
                visible: root.secondaryText.length > 0
                text: root.secondaryText
                onClicked: {
                    root.close();
                    root.declined();
                }
            }
            PrimaryButton {
                objectName: "noticeAccept"
                Layout.fillWidth: true
                text: root.acceptText
                onClicked: {
                    root.close();
                    root.accepted();
                }
            }
        }
    }
}
