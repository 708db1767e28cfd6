pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The visible way to load a screen again (F5 and Ctrl+R do the same): a round arrow, or a
// small ring in its place while the screen loads.
IconButton {
    id: root
    property bool busy: false

    objectName: "refreshButton"
    iconName: "refresh"
    tooltip: "Refresh"
    enabled: !root.busy

    contentItem: Item {
        implicitWidth: root.iconSize
        implicitHeight: root.iconSize
        AppIcon {
            anchors.centerIn: parent
            visible: !root.busy
            name: root.iconName
            size: root.iconSize
            color: root.iconColor
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: root.iconSize + 4
            height: root.iconSize + 4
            padding: 0
            visible: root.busy
            running: visible
        }
    }
}
