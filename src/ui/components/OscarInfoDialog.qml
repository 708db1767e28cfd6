import QtQuick
import QtQuick.Controls
import Zentri

// Why a movie is among the Oscar titles: the statuette, a heading, the reason, "Close".
Dialog {
    id: root
    objectName: "oscarInfoDialog"
    property string reason: ""

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 64 : 420, 420)
    padding: 24
    background: Rectangle {
        radius: 16
        color: AppThemes.current.card
    }

    contentItem: Column {
        spacing: 12
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            source: "qrc:/assets/icons/oscar.png"
            sourceSize.width: 120
            sourceSize.height: 120
            smooth: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Oscar Information"
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: 20
            color: AppThemes.current.bodyLarge
        }
        Text {
            objectName: "oscarReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.reason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: 15
            color: AppThemes.current.bodyMedium
        }
        PrimaryButton {
            objectName: "oscarCloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Close"
            onClicked: root.close()
        }
    }
}
