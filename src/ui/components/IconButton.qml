pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A round icon button with an optional tooltip. The tooltip goes with the press that acts
// (the button may change its text or leave with its screen) and comes back on the next hover.
ToolButton {
    id: root
    required property string iconName
    property string tooltip: ""
    property color iconColor: AppThemes.current.topBarIcon
    property real iconSize: 24
    property bool pressedSinceHover: false

    onHoveredChanged: if (!root.hovered) root.pressedSinceHover = false
    onPressed: root.pressedSinceHover = true

    contentItem: AppIcon {
        name: root.iconName
        size: root.iconSize
        color: root.enabled ? root.iconColor : Qt.rgba(root.iconColor.r, root.iconColor.g, root.iconColor.b, AppThemes.disabledOpacity)
    }
    // Screen readers announce the tooltip's text: an icon alone says nothing.
    Accessible.name: root.tooltip
    ToolTip.visible: root.tooltip.length > 0 && root.hovered && !root.pressedSinceHover
    ToolTip.text: root.tooltip
    ToolTip.delay: 500

    FocusMark { shown: root.visualFocus; radius: width / 2 + 3 }
}
