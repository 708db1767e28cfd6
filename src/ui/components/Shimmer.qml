pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A shimmering placeholder block. The sweep runs only while visible, so hidden
// placeholders cost nothing.
Rectangle {
    id: root
    property real radiusValue: 8
    readonly property color baseColor: AppThemes.current.shimmerBase
    readonly property color highlightColor: AppThemes.current.shimmerHighlight

    radius: root.radiusValue
    color: root.baseColor
    clip: true

    Rectangle {
        id: sweep
        width: root.width
        height: root.height
        radius: root.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: root.baseColor }
            GradientStop { position: 0.5; color: root.highlightColor }
            GradientStop { position: 1.0; color: root.baseColor }
        }
        NumberAnimation on x {
            objectName: "shimmerAnimation"
            from: -root.width
            to: root.width
            duration: 1200
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
