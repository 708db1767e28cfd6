pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// One line of a title's header: an icon (optional) and a plain text.
RowLayout {
    id: root
    property string iconName: ""
    property color iconColor: AppThemes.current.bodyMedium
    property string text: ""
    property bool bold: false
    // Takes the rest of its row (and elides) instead of its own width.
    property bool fill: false

    spacing: 4
    AppIcon {
        visible: root.iconName.length > 0
        name: root.iconName.length > 0 ? root.iconName : "info"
        size: 18
        color: root.iconColor
    }
    PlainLabel {
        Layout.fillWidth: root.fill
        text: root.text
        elide: Text.ElideRight
        font.family: Fonts.body
        font.bold: root.bold
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyMedium
    }
}
