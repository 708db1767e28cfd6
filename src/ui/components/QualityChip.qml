pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A rounded label on a given colour (quality, season, audio).
Rectangle {
    id: root
    property string text: ""
    property string iconName: ""
    property color textColor: "white"

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 26
    radius: 13
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIcon {
            visible: root.iconName.length > 0
            name: root.iconName.length > 0 ? root.iconName : "info"
            size: 16
            color: root.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
        PlainLabel {
            text: root.text
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.textCaption
            color: root.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
