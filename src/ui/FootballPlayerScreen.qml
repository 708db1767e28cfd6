import QtQuick
import QtQuick.Controls
import Zentri

// The stream player of football and live TV: plays the link at once with the service's
// User-Agent (HLS playlists may follow their segments over the usual protocols), remembers
// no position, and keeps the display awake while open.
Page {
    id: root
    objectName: "footballPlayerScreen"
    property string streamUrl: ""
    property string streamTitle: ""

    readonly property alias session: session
    readonly property alias surface: surface
    property bool closed: false

    background: Rectangle { color: "black" }
    header: PlayerTopBar {
        title: root.streamTitle
        onBack: root.close()
    }

    KeepAwake { active: !root.closed }
    PlayerSession {
        id: session
        player: surface.player
        kind: PlayerSession.Stream
        videoUrl: root.streamUrl
        onFailed: console.debug("stream failed:", surface.player.errorText)
    }

    PlayerSurface {
        id: surface
        parent: root
        anchors.fill: parent
        topInset: root.header ? root.header.height : 0
        session: session
        onGoBack: root.close()
        onRetryRequested: {
            session.userAgent = PlayerUserAgent.forStreams();
            session.retry();
        }
    }

    function close() {
        if (root.closed)
            return;
        root.closed = true;
        surface.player.stop();
        Navigator.pop();
    }

    StackView.onRemoved: {
        root.closed = true;
        surface.player.stop();
        root.destroy();
    }

    Component.onCompleted: {
        session.userAgent = PlayerUserAgent.forStreams();
        session.start();
    }
}
