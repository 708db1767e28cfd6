pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// The body of a player screen: the video surface with its control layer, the spinner while
// loading and the error view. Lies over the whole page; the picture fills the area below
// the top bar (keeping its aspect), or the whole screen in full screen. Subtitles stay
// above the control bar while it is shown.
Item {
    id: root
    objectName: "playerSurface"
    required property PlayerSession session
    // Height of the page's top bar, which the band leaves free.
    property real topInset: 0
    property bool fullScreen: false
    property int fitMode: MpvVideoItem.Contain
    readonly property MpvPlayer player: video.player
    readonly property alias video: video
    readonly property alias controls: controls
    signal goBack()
    signal retryRequested()
    signal fullScreenToggled()
    property bool canGoNext: false
    property bool autoplayNext: false
    signal nextRequested()
    signal autoplayNextToggled(bool on)
    signal backRequested()
    signal fullScreenExitRequested()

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
        y: root.topInset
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
            fullScreen: root.fullScreen
            canGoNext: root.canGoNext
            onNextRequested: root.nextRequested()
            onBoxFitChanged: mode => root.fitMode = mode
            onFullScreenToggled: root.fullScreenToggled()
            onFullScreenExitRequested: root.fullScreenExitRequested()
        }

        BusyIndicator {
            objectName: "playerSpinner"
            anchors.centerIn: parent
            Material.accent: AppThemes.onVideo
            running: root.session.errorMessage.length === 0
                     && (!root.session.initialized || !video.player.loaded || video.player.buffering)
            visible: running
        }

        // "Resumed at 1:00 · Start over" for a few seconds after a jump to the remembered
        // position, above the control bar.
        ResumeOffer {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: AppThemes.spacingLarge
            anchors.bottomMargin: controls.occupiedHeight + AppThemes.spacingLarge
            session: root.session
            enabled: controls.visible
        }

        // The end of a title (not of a live stream): the next episode, or replay and back.
        EndCard {
            id: endCard
            property bool shown: false
            anchors.centerIn: parent
            visible: shown && root.session.initialized && root.session.errorMessage.length === 0
            canGoNext: root.canGoNext
            autoplayNext: root.autoplayNext
            onNextRequested: { shown = false; root.nextRequested(); }
            onReplayRequested: { shown = false; video.player.play(); }
            onBackRequested: root.backRequested()
            onAutoplayNextToggled: on => root.autoplayNextToggled(on)
            onDismissed: shown = false
        }
        Connections {
            target: video.player
            function onEndReached() {
                if (root.session.kind === PlayerSession.Stream)
                    return;
                endCard.shown = true;
                endCard.begin();
            }
            // Playing again (a seek back, Replay, the next episode) puts the card away.
            function onPlayingChanged() {
                if (video.player.playing)
                    endCard.shown = false;
            }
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
