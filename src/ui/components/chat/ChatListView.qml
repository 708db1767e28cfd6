pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The list of an assistant chat. 100 ms after each change of the chat it glides to the end
// (300 ms, easing out), but only while `shown` (the screen is the one on top); a change made
// while the screen is covered leaves the list where it is.
ListView {
    id: root
    required property ChatModel chat
    property bool shown: true
    // Keeps the end in view while an entry grows (a reply being typed out), unless the user
    // has scrolled away from the end.
    property bool followsGrowth: false
    property bool atEndByUser: true

    model: root.chat
    clip: true
    spacing: AppThemes.spacing
    topMargin: AppThemes.spacingLarge
    bottomMargin: AppThemes.spacingLarge
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // Also used by the screens' send actions.
    function scrollToEndSoon(): void {
        scrollDelay.restart();
    }

    onMovementEnded: root.atEndByUser = root.atYEnd
    onContentHeightChanged: {
        if (root.followsGrowth && root.atEndByUser && root.shown && !root.moving && !glide.running)
            follow.restart();
    }

    Connections {
        target: root.chat
        function onEntriesChanged() { root.scrollToEndSoon(); }
    }
    Timer {
        id: scrollDelay
        objectName: "chatScrollDelay"
        interval: 100
        onTriggered: {
            if (!root.shown || !root.visible || root.count === 0)
                return;
            // Where the end lies is known only once the view has laid it out: find it, go
            // back, then glide there.
            const from = root.contentY;
            root.positionViewAtEnd();
            const to = root.contentY;
            root.contentY = from;
            glide.to = to;
            glide.restart();
            root.atEndByUser = true;
        }
    }
    // Once the growth has been laid out.
    Timer {
        id: follow
        interval: 0
        onTriggered: root.positionViewAtEnd()
    }
    NumberAnimation {
        id: glide
        target: root
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
    }
}
