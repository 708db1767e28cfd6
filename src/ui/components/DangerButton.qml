pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A button in the error colours for the confirming choice of a sign-out, with an optional
// leading icon.
Button {
    id: root
    property string iconName: ""

    implicitHeight: 44
    font.capitalization: Font.MixedCase // shown exactly as written
    background: Rectangle {
        radius: 8
        color: AppThemes.current.error
        opacity: root.down ? 0.8 : 1
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: 24
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppThemes.spacingSmall
            AppIcon {
                visible: root.iconName.length > 0
                name: root.iconName
                size: 18
                color: AppThemes.current.textOnError
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: root.text
                textFormat: Text.PlainText
                color: AppThemes.current.textOnError
                font.family: Fonts.title
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    FocusMark { shown: root.visualFocus; radius: AppThemes.cornerRadius + 3 }
}
