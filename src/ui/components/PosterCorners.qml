pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// Rounds the picture it covers by painting the page colour into its corners (a clip would
// cost an offscreen layer per picture).
Item {
    id: root
    property real radius: 12
    property color backdrop: AppThemes.current.background

    Rectangle {
        x: -4
        y: -4
        width: root.width + 8
        height: root.height + 8
        radius: root.radius + 4
        color: "transparent"
        border.width: 4
        border.color: root.backdrop
    }
}
