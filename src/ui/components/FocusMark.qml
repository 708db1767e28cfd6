import QtQuick
import Zentri

// The ring a control shows while it holds the keyboard focus, so that Tab never lands on
// something the user cannot see. Drawn just outside its parent, above its content.
Rectangle {
    // True while the ring shows: a control's visualFocus (focus that came by keyboard), or an
    // item's activeFocus for items that only the keyboard focuses.
    property bool shown: false
    property real inset: -3
    // False where the view places the focused item itself (a snapping carousel).
    property bool reveal: true

    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: inset
    z: 100
    radius: 8
    color: "transparent"
    border.width: 2
    border.color: AppThemes.current.primary
    visible: shown

    // An item focused by Tab inside a scrolling view (a card in a row, a row in a page) is
    // scrolled into sight in every view around it.
    onShownChanged: if (shown && reveal) Qt.callLater(revealInViews) // qmllint disable

    function revealInViews(): void {
        const target = parent;
        if (!target || !shown)
            return;
        const margin = 16;
        for (let view = target ? target.parent : null; view; view = view.parent) {
            if (!(view instanceof Flickable))
                continue;
            const flick = view as Flickable;
            const box = target.mapToItem(flick.contentItem, 0, 0, target.width, target.height);
            if (box.x < flick.contentX)
                flick.contentX = Math.max(flick.originX - flick.leftMargin, box.x - margin);
            else if (box.x + box.width > flick.contentX + flick.width)
                flick.contentX = Math.min(flick.originX + flick.contentWidth + flick.rightMargin - flick.width,
                                          box.x + box.width - flick.width + margin);
            if (box.y < flick.contentY)
                flick.contentY = Math.max(flick.originY - flick.topMargin, box.y - margin);
            else if (box.y + box.height > flick.contentY + flick.height)
                flick.contentY = Math.min(flick.originY + flick.contentHeight + flick.bottomMargin - flick.height,
                                          box.y + box.height - flick.height + margin);
        }
    }
}
