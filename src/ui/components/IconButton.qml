pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A round icon button with an optional tooltip.
ToolButton {
    id: root
    required property string iconName
    property string tooltip: ""
    property color iconColor: AppThemes.current.topBarIcon
    property real iconSize: 24

    contentItem: AppIcon {
        name: root.iconName
        size: root.iconSize
        color: root.enabled ? root.iconColor : Qt.rgba(root.iconColor.r, root.iconColor.g, root.iconColor.b, AppThemes.disabledOpacity)
    }
    ToolTip.visible: root.tooltip.length > 0 && root.hovered
    ToolTip.text: root.tooltip
    ToolTip.delay: 500
}
