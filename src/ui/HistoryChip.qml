pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A small chip of a history entry: bold text 10 in its colour on a 12 % tint, with a 24 % border.
Rectangle {
    id: root
    property string text: ""
    property color tint: "grey"

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.24)
    PlainLabel {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.family: Fonts.title
        font.bold: true
        font.pixelSize: 10
        color: root.tint
    }
}
