pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The control layer over the video surface: the standard control set, hidden 3 s after
// the last activity (with the pointer hidden and a cover that swallows input meant for the
// hidden controls), a double click that switches full screen, and a long press that
// switches the picture between contain and fill.
Item {
    id: root
    objectName: "customVideoControls"
    required property MpvPlayer player
    // MpvVideoItem.Contain or MpvVideoItem.Fill.
    property int fitMode: MpvVideoItem.Contain
    property bool fullScreen: false
    signal boxFitChanged(int mode)
    signal fullScreenToggled()
    property bool canGoNext: false
    signal nextRequested()
    signal fullScreenExitRequested()

    property bool controlsVisible: true
    // The height the shown control bar covers at the bottom (0 while hidden).
    readonly property real occupiedHeight: controlsVisible ? bar.height : 0
    property bool longPressLock: false
    readonly property int hideDelay: 3000

    function startHideTimer() {
        hideTimer.restart();
    }
    function showControlsTemporarily() {
        if (!root.visible)
            return;
        root.controlsVisible = true;
        root.startHideTimer();
    }
    // Qt Quick repeats hover events while the picture changes under a resting pointer;
    // only real movement counts as activity.
    property point lastPointer: Qt.point(-1, -1)
    function pointerMoved(x: real, y: real) {
        if (x === root.lastPointer.x && y === root.lastPointer.y)
            return;
        root.lastPointer = Qt.point(x, y);
        root.showControlsTemporarily();
    }
    function toggleFit() {
        if (root.longPressLock)
            return;
        root.longPressLock = true;
        root.boxFitChanged(root.fitMode === MpvVideoItem.Contain ? MpvVideoItem.Fill : MpvVideoItem.Contain);
        unlockTimer.restart();
    }

    Component.onCompleted: startHideTimer()

    Timer {
        id: hideTimer
        interval: root.hideDelay
        onTriggered: if (root.visible) root.controlsVisible = false
    }
    Timer {
        id: unlockTimer
        interval: 500
        onTriggered: if (root.visible) root.longPressLock = false
    }

    HoverHandler {
        cursorShape: root.controlsVisible ? Qt.ArrowCursor : Qt.BlankCursor
        onPointChanged: root.pointerMoved(point.scenePosition.x, point.scenePosition.y)
    }
    TapHandler {
        onPressedChanged: if (pressed) root.showControlsTemporarily()
        onTapped: root.showControlsTemporarily()
        onDoubleTapped: root.fullScreenToggled()
        onLongPressed: root.toggleFit()
    }

    PlayerControlBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        player: root.player
        fullScreen: root.fullScreen
        canGoNext: root.canGoNext
        onNextRequested: root.nextRequested()
        shortcutsEnabled: root.visible && root.enabled
        opacity: root.controlsVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        onActivity: root.showControlsTemporarily()
        onNotice: text => {
            noticeLabel.text = text;
            noticeTimer.restart();
        }
        onFullScreenToggled: root.fullScreenToggled()
        onFullScreenExitRequested: root.fullScreenExitRequested()
    }

    // What a key just changed, for a moment near the top of the picture.
    Label {
        id: noticeLabel
        objectName: "playerNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: AppThemes.pageMargin
        visible: noticeTimer.running
        color: AppThemes.onVideo
        font.pixelSize: AppThemes.textTitle
        font.bold: true
        padding: AppThemes.spacingSmall
        background: Rectangle { color: AppThemes.videoControlsShade; radius: AppThemes.spacingSmall }
        Timer { id: noticeTimer; interval: 1500 }
    }

    // While hidden: catches every press so that the invisible controls cannot be used.
    MouseArea {
        objectName: "controlsCover"
        anchors.fill: parent
        // Stays while pressed, so a long press that started on it still counts, and for a
        // double-click interval after, so that a double click on the hidden controls counts.
        visible: !root.controlsVisible || pressed || doubleClickGrace.running
        hoverEnabled: true
        cursorShape: Qt.BlankCursor
        onPositionChanged: mouse => {
            const scene = mapToItem(null, mouse.x, mouse.y);
            root.pointerMoved(scene.x, scene.y);
        }
        onPressed: root.showControlsTemporarily()
        onReleased: doubleClickGrace.restart()
        onDoubleClicked: root.fullScreenToggled()
        onPressAndHold: root.toggleFit()
        Timer {
            id: doubleClickGrace
            interval: Qt.styleHints.mouseDoubleClickInterval // qmllint disable
        }
    }
}
