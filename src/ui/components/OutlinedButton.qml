pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// The outlined button: a thin border, no fill, a leading icon and a label in one tint.
// While busy, a ring takes the icon's place.
Button {
    id: root
    property bool busy: false
    property string iconName: ""
    property real iconSize: 22
    property color tint: AppThemes.current.bodyLarge
    property color outlineColor: AppThemes.current.outline

    font.family: Fonts.body
    font.capitalization: Font.MixedCase // shown exactly as written
    background: Rectangle {
        implicitHeight: 48
        radius: AppThemes.cornerRadius
        color: root.down ? AppThemes.current.divider : "transparent"
        border.width: 1
        border.color: root.outlineColor
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: 26
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Item {
                visible: root.iconName.length > 0
                width: root.iconSize
                height: root.iconSize
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    anchors.centerIn: parent
                    visible: !root.busy
                    name: root.iconName
                    size: root.iconSize
                    color: root.tint
                }
                BusyIndicator {
                    objectName: "buttonBusy"
                    anchors.fill: parent
                    visible: root.busy
                    running: visible
                    padding: 0
                    Material.accent: root.tint
                }
            }
            Label {
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: root.tint
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    FocusMark { shown: root.visualFocus; radius: AppThemes.cornerRadius + 3 }
}
