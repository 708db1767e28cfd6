pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// A decision dialog with a circular icon badge, a title and a text above its buttons
// (no internet, failed automatic sign-in, sign-out). Only its buttons close it, unless it is
// `cancellable`.
AppDialog {
    id: root
    property string iconName: "info"
    property color iconColor: AppThemes.current.primary
    property string heading: ""
    property string text: ""
    default property alias buttons: buttonRow.data

    parent: Overlay.overlay
    contentItem: ColumnLayout {
        spacing: AppThemes.spacingLarge
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.rgba(root.iconColor.r, root.iconColor.g, root.iconColor.b, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: root.iconName
                size: 40
                color: root.iconColor
            }
        }
        Label {
            objectName: "badgeHeading"
            Layout.fillWidth: true
            text: root.heading
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.textTitle
            color: AppThemes.current.bodyLarge
        }
        Label {
            objectName: "badgeText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: AppThemes.textBodyLarge
            color: AppThemes.current.bodyMedium
        }
        RowLayout {
            id: buttonRow
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: AppThemes.spacing
        }
    }
}
