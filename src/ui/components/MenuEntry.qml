pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// One entry of a ContextMenu: an icon and a text; a hidden entry takes no room. A disabled
// entry can say why under its text (`reason`), and screen readers hear it too.
MenuItem {
    id: root
    property string iconName: ""
    property string reason: ""

    height: root.visible ? root.implicitHeight : 0
    font.family: Fonts.body
    font.capitalization: Font.MixedCase
    Accessible.name: root.text
    Accessible.description: root.reason

    contentItem: RowLayout {
        spacing: AppThemes.spacing
        AppIcon {
            visible: root.iconName.length > 0
            name: root.iconName
            size: 20
            color: AppThemes.current.primary
            opacity: root.enabled ? 1 : AppThemes.disabledOpacity
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: AppThemes.current.bodyLarge
                opacity: root.enabled ? 1 : AppThemes.disabledOpacity
                elide: Text.ElideRight
            }
            Label {
                objectName: "menuEntryReason"
                Layout.fillWidth: true
                visible: root.reason.length > 0
                text: root.reason
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textCaption
                color: AppThemes.current.textMuted
                wrapMode: Text.Wrap
            }
        }
    }
}
