pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// What every player screen shares: the black page, the transparent top bar, the session
// over the player surface, the resume store, keep-awake while playing, full screen (the
// window's own, left again whichever way the screen closes) and the one way out, taken
// once whichever path leaves the screen (back arrow, the error view's "Go Back", or being
// popped or replaced by the navigator). Playback starts when the screen is built.
Page {
    id: root
    property int kind: PlayerSession.Movie
    property string mediaUrl: ""
    property double titleId: 0
    // The series an episode belongs to (0 for anything else): its track choices are kept.
    property double seriesId: 0
    // A screen that knows a next title (episodes) sets these; the surface offers it in the
    // control bar and at the end.
    property bool canGoNext: false
    property bool autoplayNext: false
    signal nextRequested()
    signal autoplayNextToggled(bool on)
    // What the desktop's media keys and "now playing" panel show.
    property string nowPlayingTitle: root.title
    property string nowPlayingSeries: ""
    property int nowPlayingEpisode: 0
    property string posterUrl: ""
    // Where positions are remembered: the service, unless a screen keeps its own.
    property ResumeStore resumeStore: serviceResumeStore

    readonly property alias session: session
    readonly property alias surface: surface
    readonly property alias topBar: topBar
    property bool closed: false
    readonly property bool fullScreen: root.Window.window !== null && root.Window.window.visibility === Window.FullScreen
    // What full screen returns to: the window as it was (maximised or not).
    property int visibilityBeforeFullScreen: Window.Windowed

    background: Rectangle { color: AppThemes.videoBackground }

    // The display may sleep while paused; only playback holds it awake.
    KeepAwake {
        id: keepAwake
        objectName: "keepAwake"
        active: !root.closed && surface.player.playing
    }
    ServiceResumeStore { id: serviceResumeStore }
    // Media keys: published while the screen is open; Stop leaves the screen as Back does.
    NowPlaying {
        id: nowPlaying
        objectName: "nowPlaying"
        active: !root.closed
        player: surface.player
        trackId: session.titleId
        title: root.nowPlayingTitle
        album: root.nowPlayingSeries
        trackNumber: root.nowPlayingEpisode
        artUrl: root.posterUrl
        canGoNext: root.canGoNext
        onNextRequested: root.nextRequested()
        onStopRequested: root.close(true)
        onRateRequested: rate => PlaybackSpeed.speed = rate
        onRaiseRequested: {
            const window = root.Window.window;
            if (window === null)
                return;
            if (window.visibility === Window.Minimized)
                window.showNormal();
            window.raise();
            window.requestActivate();
        }
    }
    PlayerSession {
        id: session
        player: surface.player
        resumeStore: root.kind === PlayerSession.Stream ? null : root.resumeStore
        kind: root.kind
        videoUrl: root.mediaUrl
        titleId: root.titleId
        seriesId: root.seriesId
    }

    PlayerSurface {
        id: surface
        parent: root
        anchors.fill: parent
        topInset: root.fullScreen ? 0 : topBar.height
        session: session
        fullScreen: root.fullScreen
        onGoBack: root.close(false)
        onRetryRequested: session.retry()
        canGoNext: root.canGoNext
        autoplayNext: root.autoplayNext
        onNextRequested: root.nextRequested()
        onAutoplayNextToggled: on => root.autoplayNextToggled(on)
        onBackRequested: root.close(true)
        onFullScreenToggled: root.toggleFullScreen()
        onFullScreenExitRequested: root.leaveFullScreen()
    }

    // Above the picture in the window; over it in full screen, shown with the controls.
    PlayerTopBar {
        id: topBar
        parent: root
        z: 50
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: root.title
        overVideo: root.fullScreen
        opacity: !root.fullScreen || surface.controls.controlsVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        onBack: root.close(true)
        onActivity: surface.controls.showControlsTemporarily()
    }

    function toggleFullScreen() {
        if (root.fullScreen)
            root.leaveFullScreen();
        else
            root.enterFullScreen();
    }
    function enterFullScreen() {
        if (root.Window.window === null || root.fullScreen || root.closed)
            return;
        root.visibilityBeforeFullScreen = root.Window.window.visibility === Window.Maximized ? Window.Maximized : Window.Windowed;
        root.setWindowVisibility(Window.FullScreen);
    }
    function leaveFullScreen() {
        if (root.fullScreen)
            root.setWindowVisibility(root.visibilityBeforeFullScreen);
    }
    // Kept apart: Qt 6.4's qmlcachegen crashes on a conditional assignment to a window's
    // visibility.
    function setWindowVisibility(visibility: int) {
        root.Window.window.visibility = visibility;
    }

    // Reports the position (unless told not to), stops the player and goes back.
    function close(savePosition: bool) {
        if (root.finish(savePosition))
            Navigator.pop();
    }

    // Returns false when the screen had already finished.
    function finish(savePosition: bool): bool {
        if (root.closed)
            return false;
        root.leaveFullScreen();
        root.closed = true;
        if (savePosition)
            session.leave();
        surface.player.stop();
        return true;
    }

    // The run's speed: every player starts at it and follows every change.
    Connections {
        target: PlaybackSpeed
        function onSpeedChanged() { surface.player.setSpeed(PlaybackSpeed.speed); }
    }

    StackView.onRemoved: root.finish(true)

    Component.onCompleted: {
        surface.player.setSpeed(PlaybackSpeed.speed);
        session.start();
    }
}
