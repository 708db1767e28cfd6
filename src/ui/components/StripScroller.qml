pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// What a horizontal row of cards offers the mouse besides a drag: Shift with the wheel
// scrolls it sideways, and while the pointer is over the row an arrow button at each end
// that still has cards beyond it moves the row by most of its width. Declare it inside the
// row's view; it lays itself over the view and leaves the cards' own clicks alone.
Item {
    id: root
    required property Flickable view
    // The arrows' centre line, from the view's top (the middle of a poster, not of the row).
    property real arrowCentre: root.height / 2

    readonly property bool hovered: hover.hovered
    readonly property real lastX: Math.max(root.view.originX - root.view.leftMargin,
                                           root.view.originX + root.view.contentWidth + root.view.rightMargin - root.view.width)

    function scrollTo(target: real): void {
        const first = root.view.originX - root.view.leftMargin;
        root.view.cancelFlick();
        slide.to = Math.max(first, Math.min(root.lastX, target));
        slide.restart();
    }
    function page(direction: int): void {
        root.scrollTo(root.view.contentX + direction * root.view.width * 0.8);
    }

    parent: root.view
    anchors.fill: parent
    z: 2

    NumberAnimation {
        id: slide
        target: root.view
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }

    HoverHandler { id: hover }
    WheelHandler {
        objectName: "stripShiftWheel"
        acceptedModifiers: Qt.ShiftModifier
        orientation: Qt.Vertical
        target: null
        onWheel: event => {
            const steps = event.angleDelta.y !== 0 ? event.angleDelta.y / 120 : event.pixelDelta.y / 40;
            root.view.cancelFlick();
            slide.stop();
            const first = root.view.originX - root.view.leftMargin;
            root.view.contentX = Math.max(first, Math.min(root.lastX, root.view.contentX - steps * 120));
        }
    }

    // The arrows: back at the left end, forward at the right, each only while there is more
    // on its side.
    Repeater {
        model: [-1, 1]
        RoundButton {
            id: arrow
            required property int modelData
            readonly property bool back: arrow.modelData < 0
            objectName: arrow.back ? "stripBack" : "stripForward"
            Accessible.name: arrow.back ? "Scroll back" : "Scroll forward"
            x: arrow.back ? 4 : root.width - width - 4
            y: root.arrowCentre - height / 2
            width: 40
            height: 40
            focusPolicy: Qt.NoFocus
            enabled: arrow.back ? root.view.contentX > root.view.originX - root.view.leftMargin + 1
                                : root.view.contentX < root.lastX - 1
            opacity: root.hovered && arrow.enabled ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
            background: Rectangle {
                radius: width / 2
                color: AppThemes.current.surface
                opacity: arrow.down ? 0.8 : 0.92
                border.width: 1
                border.color: AppThemes.current.divider
            }
            contentItem: AppIcon {
                name: arrow.back ? "chevron_left" : "chevron_right"
                size: 26
                color: AppThemes.current.bodyLarge
            }
            onClicked: root.page(arrow.modelData)
        }
    }
}
