pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A history tab's icon and label, in the primary colour while the tab is selected.
Item {
    id: root
    required property string text
    required property string iconName
    property bool selected: false
    readonly property color tint: root.selected ? AppThemes.current.primary : AppThemes.current.bodyMedium

    implicitWidth: row.implicitWidth
    implicitHeight: 40
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 20
            color: root.tint
        }
        PlainLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.family: Fonts.title
            font.pixelSize: AppThemes.textBody
            font.bold: root.selected
            color: root.tint
        }
    }
}
