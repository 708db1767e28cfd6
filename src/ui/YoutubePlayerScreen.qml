pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zentri

// Plays a YouTube video in the embedded player (its own controls), starting as soon as it
// has loaded, and keeps the display awake while open.
Page {
    id: root
    objectName: "youtubePlayerScreen"
    property string videoId: ""
    // The top bar's text is the page's own `title`.
    // A YouTube id is exactly 11 of these characters; nothing else reaches the embed address.
    readonly property bool validId: /^[A-Za-z0-9_-]{11}$/.test(root.videoId)

    header: TopBar {
        title: root.title
    }

    KeepAwake { id: keepAwake; active: true }

    Rectangle {
        anchors.fill: parent
        color: AppThemes.videoBackground

        WebEngineView {
            id: web
            objectName: "youtubeView"
            visible: root.validId
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * 16 / 9)
            height: width * 9 / 16
            settings.playbackRequiresUserGesture: false
            url: root.validId ? "https://www.youtube.com/embed/" + root.videoId + "?autoplay=1&playsinline=1" : "about:blank"
        }
        Label {
            anchors.centerIn: parent
            visible: !root.validId
            text: "This video cannot be played."
            color: AppThemes.onVideo
        }
    }

    StackView.onRemoved: {
        keepAwake.active = false;
        web.stop();
        web.url = "about:blank";
    }
}
