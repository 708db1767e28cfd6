import QtQuick
import Zentri

// A small pill over a poster: white bold text, optionally after an icon.
Rectangle {
    id: root
    property string text: ""
    property color fill: "black"
    property real fillOpacity: 1
    property real textSize: 12
    property string iconName: ""
    property color iconColor: "#FFA000"

    radius: 8
    color: Qt.rgba(root.fill.r, root.fill.g, root.fill.b, root.fillOpacity)
    implicitWidth: content.implicitWidth + 12
    implicitHeight: content.implicitHeight + 4

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 2
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconName.length > 0
            name: root.iconName.length > 0 ? root.iconName : "star"
            size: 16
            color: root.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: root.textSize
        }
    }
}
