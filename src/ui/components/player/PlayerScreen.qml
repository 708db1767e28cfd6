pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// What every player screen shares: the black page, the transparent top bar, the session
// over the player surface, the resume store, keep-awake while playing, and the one way out,
// taken once whichever path leaves the screen (back arrow, the error view's "Go Back",
// or being popped or replaced by the navigator). Playback starts when the screen is built.
Page {
    id: root
    property int kind: PlayerSession.Movie
    property string mediaUrl: ""
    property int titleId: 0
    // Where positions are remembered: the service, unless a screen keeps its own.
    property ResumeStore resumeStore: serviceResumeStore

    readonly property alias session: session
    readonly property alias surface: surface
    readonly property alias topBar: topBar
    property bool closed: false

    background: Rectangle { color: AppThemes.videoBackground }
    header: PlayerTopBar {
        id: topBar
        title: root.title
        onBack: root.close(true)
    }

    // The display may sleep while paused; only playback holds it awake.
    KeepAwake {
        id: keepAwake
        objectName: "keepAwake"
        active: !root.closed && surface.player.playing
    }
    ServiceResumeStore { id: serviceResumeStore }
    PlayerSession {
        id: session
        player: surface.player
        resumeStore: root.kind === PlayerSession.Stream ? null : root.resumeStore
        kind: root.kind
        videoUrl: root.mediaUrl
        titleId: root.titleId
    }

    PlayerSurface {
        id: surface
        parent: root
        anchors.fill: parent
        topInset: topBar.height
        session: session
        onGoBack: root.close(false)
        onRetryRequested: session.retry()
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
        root.closed = true;
        if (savePosition)
            session.leave();
        surface.player.stop();
        return true;
    }

    StackView.onRemoved: root.finish(true)

    Component.onCompleted: session.start()
}
