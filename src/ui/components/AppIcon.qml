pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A Material icon by ligature name ("light_mode", "arrow_back", ...).
Text {
    id: root
    required property string name
    property real size: 24

    text: root.name
    font.family: Fonts.icons
    font.pixelSize: root.size
    color: AppThemes.current.textOnSurface
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
