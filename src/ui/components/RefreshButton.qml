pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The visible way to load a screen again (F5 and Ctrl+R do the same): a round arrow, or a
// small ring while the screen loads.
IconButton {
    id: root
    property bool busy: false

    objectName: "refreshButton"
    iconName: "refresh"
    tooltip: "Refresh"
    enabled: !root.busy
    opacity: root.busy ? 0 : 1

    BusyIndicator {
        parent: root.parent
        x: root.x + (root.width - width) / 2
        y: root.y + (root.height - height) / 2
        width: 28
        height: 28
        visible: root.busy && root.visible
        running: visible
    }
}
