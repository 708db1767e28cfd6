import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// The raised button of both themes: primary colour, white Poppins 16 bold label,
// corner radius 12, 16 px vertical padding.
Button {
    id: root
    property bool busy: false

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
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Label {
            id: label
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: AppThemes.current.buttonText
        }
        // A small ring in the label's colour, never the button's own.
        BusyIndicator {
            objectName: "buttonBusy"
            anchors.centerIn: parent
            visible: root.busy
            running: root.busy
            implicitWidth: 22
            implicitHeight: 22
            padding: 0
            Material.accent: AppThemes.current.buttonText
        }
    }
}
