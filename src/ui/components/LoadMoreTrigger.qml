import QtQuick
import Zentri

// Asks a paged list for its next page when its view comes within `threshold` px of the end.
// A scroll always asks (fetchMore is a no-op while a page is in flight or the list is
// complete). Without a scroll it asks only after a page that succeeded (canAutoFill), so a
// view shorter than its window fills itself but never repeats a failing request.
QtObject {
    id: root
    required property Flickable view
    required property var list
    property bool horizontal: false
    property real threshold: 500

    function nearEnd(): bool {
        if (!root.view)
            return false;
        if (root.horizontal)
            return root.view.contentX - root.view.originX >= root.view.contentWidth - root.view.width - root.threshold;
        return root.view.contentY - root.view.originY >= root.view.contentHeight - root.view.height - root.threshold;
    }
    function scrolled(): void {
        if (root.list && root.nearEnd())
            root.list.fetchMore();
    }
    function autoFill(): void {
        if (root.list && root.list.canAutoFill && root.view && root.view.visible && root.nearEnd())
            root.list.fetchMore();
    }

    // Several size and state changes in one pass make one check, after the layout settled.
    property Timer autoFillSoon: Timer {
        interval: 0
        onTriggered: root.autoFill()
    }
    property Connections viewWatch: Connections {
        target: root.view
        function onContentXChanged() { if (root.horizontal) root.scrolled(); }
        function onContentYChanged() { if (!root.horizontal) root.scrolled(); }
        function onContentWidthChanged() { if (root.horizontal) root.autoFillSoon.restart(); }
        function onContentHeightChanged() { if (!root.horizontal) root.autoFillSoon.restart(); }
        function onWidthChanged() { root.autoFillSoon.restart(); }
        function onHeightChanged() { root.autoFillSoon.restart(); }
    }
    property Connections listWatch: Connections {
        target: root.list
        function onStateChanged() { root.autoFillSoon.restart(); }
    }
}
