pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One bubble of a chat row: the user's on the right in the primary colour, the assistant's
// on the left. The content goes inside, with padding; the bubble is as wide as its content,
// up to `maximumWidth`.
Item {
    id: root
    property bool mine: false
    property real maximumWidth: width
    property color fill: root.mine ? AppThemes.current.primary : AppThemes.current.surfaceVariant
    property real fillOpacity: 1
    // The colour the bubble shows over the page (cards inside paint it into their corners).
    readonly property color shownColor: Qt.tint(AppThemes.current.background,
                                                Qt.rgba(root.fill.r, root.fill.g, root.fill.b, root.fill.a * root.fillOpacity))
    property real padding: AppThemes.spacing
    default property alias content: body.data
    readonly property real contentWidth: root.maximumWidth - 2 * root.padding

    implicitHeight: body.childrenRect.height + 2 * root.padding

    Rectangle {
        id: background
        anchors.right: root.mine ? root.right : undefined
        anchors.left: root.mine ? undefined : root.left
        width: Math.min(root.maximumWidth, body.childrenRect.width + 2 * root.padding)
        height: root.height
        radius: 16
        color: root.shownColor
    }
    Item {
        id: body
        x: background.x + root.padding
        y: root.padding
        width: root.contentWidth
        height: childrenRect.height
    }
}
