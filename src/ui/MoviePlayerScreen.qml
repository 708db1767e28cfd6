import QtQuick
import QtQuick.Controls
import Zentri

// Plays one movie: opens the deciphered link with the player User-Agent, jumps to the
// position the service remembers, reports the position in whole minutes on every pause
// and on leaving, and keeps the display awake while open.
Page {
    id: root
    objectName: "moviePlayerScreen"
    property string videoUrl: ""
    property string movieTitle: ""
    property string movieYear: ""
    property int movieId: 0

    readonly property alias session: session
    readonly property alias surface: surface
    property bool closed: false

    background: Rectangle { color: "black" }
    header: PlayerTopBar {
        title: root.movieTitle + " (" + root.movieYear + ")"
        onBack: root.leave()
    }

    KeepAwake { id: keepAwake; active: !root.closed }
    ServiceResumeStore { id: resumeStore }
    PlayerSession {
        id: session
        player: surface.player
        resumeStore: resumeStore
        kind: PlayerSession.Movie
        videoUrl: root.videoUrl
        titleId: root.movieId
    }

    PlayerSurface {
        id: surface
        parent: root
        anchors.fill: parent
        topInset: root.header ? root.header.height : 0
        session: session
        onGoBack: root.close(false)
        onRetryRequested: {
            session.userAgent = PlayerUserAgent.forPlayer();
            session.retry();
        }
    }

    // Back arrow and every other way back: report the position, then close.
    function leave() {
        root.close(true);
    }
    function close(savePosition: bool) {
        if (root.closed)
            return;
        root.closed = true;
        if (savePosition)
            session.leave();
        surface.player.stop();
        Navigator.pop();
    }

    StackView.onRemoved: {
        if (!root.closed) {
            root.closed = true;
            session.leave();
            surface.player.stop();
        }
    }

    Component.onCompleted: {
        session.userAgent = PlayerUserAgent.forPlayer();
        session.start();
    }
}
