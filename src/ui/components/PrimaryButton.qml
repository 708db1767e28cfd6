pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// The raised button of both themes: primary colour, white Poppins 16 bold label,
// corner radius 12, 16 px vertical padding, an optional leading icon. While busy, a ring
// takes the icon's place, or the label's when there is no icon.
Button {
    id: root
    property bool busy: false
    property string iconName: ""
    property real iconSize: 22

    highlighted: true
    topPadding: AppThemes.buttonVerticalPadding
    bottomPadding: AppThemes.buttonVerticalPadding
    Material.background: AppThemes.current.buttonBackground
    Material.foreground: AppThemes.current.buttonText
    Material.elevation: AppThemes.current.buttonElevation
    font.family: Fonts.title
    font.bold: true
    font.pixelSize: AppThemes.buttonLabelSize
    font.capitalization: Font.MixedCase

    background: Rectangle {
        implicitHeight: 48
        radius: AppThemes.cornerRadius
        color: root.enabled ? AppThemes.current.buttonBackground : Qt.darker(AppThemes.current.buttonBackground, 1.6)
        opacity: root.down ? 0.85 : 1
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: AppThemes.current.buttonElevation
            anchors.bottomMargin: -AppThemes.current.buttonElevation
            radius: parent.radius
            color: AppThemes.current.buttonShadow
            visible: AppThemes.current.buttonElevation > 0
        }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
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
                    color: AppThemes.current.buttonText
                }
            }
            Label {
                id: label
                visible: !root.busy || root.iconName.length > 0
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: AppThemes.current.buttonText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        // A small ring in the label's colour, never the button's own.
        BusyIndicator {
            objectName: "buttonBusy"
            x: root.iconName.length > 0 ? row.x : (parent.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            visible: root.busy
            running: root.busy
            implicitWidth: root.iconName.length > 0 ? root.iconSize : 22
            implicitHeight: root.iconName.length > 0 ? root.iconSize : 22
            padding: 0
            Material.accent: AppThemes.current.buttonText
        }
    }
    FocusMark { shown: root.visualFocus; radius: AppThemes.cornerRadius + 3 }
}
