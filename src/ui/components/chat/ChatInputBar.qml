pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The input row under a chat: a rounded filled field whose Enter sends, and a round send
// button in the primary colour. `send` gets the text as typed; the screen decides whether it
// goes and then calls clear().
Rectangle {
    id: root
    property alias placeholderText: field.placeholderText
    property alias text: field.text
    signal send(string text)

    function clear(): void {
        field.clear();
    }

    implicitHeight: row.implicitHeight + 2 * AppThemes.spacing
    color: AppThemes.current.card

    // The soft shadow it casts upwards.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: AppThemes.current.cardShadow }
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: AppThemes.spacing
        spacing: AppThemes.spacing

        TextField {
            id: field
            objectName: "chatField"
            Layout.fillWidth: true
            font.family: Fonts.chatInput
            font.pixelSize: AppThemes.textBody
            color: AppThemes.current.bodyLarge
            placeholderTextColor: AppThemes.current.fieldHint
            leftPadding: 20
            rightPadding: 20
            topPadding: AppThemes.fieldVerticalPadding
            bottomPadding: AppThemes.fieldVerticalPadding
            background: Rectangle {
                radius: 24
                color: AppThemes.current.fieldFill
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? AppThemes.current.fieldFocusedBorder : AppThemes.current.fieldBorder
            }
            onAccepted: root.send(field.text)
        }
        AbstractButton {
            id: sendButton
            objectName: "chatSendButton"
            Accessible.name: "Send"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            background: Rectangle {
                radius: width / 2
                color: AppThemes.current.primary
                opacity: sendButton.down ? 0.8 : 1
            }
            contentItem: AppIcon {
                name: "send"
                size: 22
                color: AppThemes.current.textOnPrimary
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            FocusMark { shown: sendButton.visualFocus; radius: width / 2 + 3 }
            ToolTip.visible: hovered
            ToolTip.text: "Send"
            ToolTip.delay: 500
            onClicked: root.send(field.text)
        }
    }
}
