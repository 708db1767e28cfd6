pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// The body of a player screen: the video surface with its control layer, the spinner while
// loading and the error view. Lies over the whole page; the picture fills the area below
// the top bar (keeping its aspect), or covers the page in full-window mode (left on an
// error). Subtitles stay above the control bar while it is shown.
Item {
    id: root
    objectName: "playerSurface"
    required property PlayerSession session
    // Height of the page's top bar, which the band leaves free.
    property real topInset: 0
    property bool fullWindow: false
    property int fitMode: MpvVideoItem.Contain
    readonly property MpvPlayer player: video.player
    readonly property alias video: video
    readonly property alias controls: controls
    signal goBack()
    signal retryRequested()

    z: fullWindow ? 100 : 0

    Connections {
        target: root.session
        function onFailed() { root.fullWindow = false; }
    }

    // Playback pauses when the application is hidden and stays paused on return.
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationHidden || Qt.application.state === Qt.ApplicationSuspended) // qmllint disable
                video.player.pause();
        }
    }

    Rectangle {
        id: frame
        color: AppThemes.videoBackground
        width: parent.width
        y: root.fullWindow ? 0 : root.topInset
        height: root.height - y

        MpvVideoItem {
            id: video
            objectName: "videoSurface"
            anchors.fill: parent
            fitMode: root.fitMode
            subtitleInset: controls.visible ? controls.occupiedHeight : 0
        }

        CustomVideoControls {
            id: controls
            anchors.fill: parent
            visible: root.session.initialized && root.session.errorMessage.length === 0
            player: video.player
            fitMode: root.fitMode
            fullWindow: root.fullWindow
            onBoxFitChanged: mode => root.fitMode = mode
            onFullWindowToggled: root.fullWindow = !root.fullWindow
            onFullWindowExitRequested: root.fullWindow = false
        }

        BusyIndicator {
            objectName: "playerSpinner"
            anchors.centerIn: parent
            Material.accent: AppThemes.onVideo
            running: root.session.errorMessage.length === 0
                     && (!root.session.initialized || !video.player.loaded || video.player.buffering)
            visible: running
        }

        PlayerErrorView {
            anchors.fill: parent
            visible: root.session.errorMessage.length > 0
            message: root.session.errorMessage
            onGoBack: root.goBack()
            onRetry: root.retryRequested()
        }
    }
}
