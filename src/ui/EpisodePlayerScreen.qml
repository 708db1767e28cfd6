import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Plays one episode and lets the user switch to another episode of the series (from the
// panel behind the playlist button or from the drawer at the right edge). Positions are
// fetched (marking the episode as recently watched) and reported per episode, at most
// once per 10 s.
Page {
    id: root
    objectName: "episodePlayerScreen"
    property string videoUrl: ""
    property string movieTitle: ""
    property string movieYear: ""
    property int movieId: 0
    property int seriesId: 0

    property string currentMovieTitle: movieTitle
    property bool panelVisible: false
    readonly property alias session: session
    readonly property alias surface: surface
    readonly property alias playlist: playlist
    property bool closed: false

    background: Rectangle { color: "black" }
    header: PlayerTopBar {
        title: root.currentMovieTitle + " (" + root.movieYear + ")"
        onBack: root.close(true)
        IconButton {
            objectName: "playlistButton"
            visible: playlist.episodes.length > 0
            iconName: "playlist_play"
            iconColor: "white"
            tooltip: "Episodes"
            onClicked: {
                surface.fullWindow = false;
                root.panelVisible = true;
            }
        }
    }

    KeepAwake { active: !root.closed }
    ServiceResumeStore { id: resumeStore }
    EpisodePlaylist { id: playlist; seriesId: root.seriesId }
    PlayerSession {
        id: session
        player: surface.player
        resumeStore: resumeStore
        kind: PlayerSession.Episode
        videoUrl: root.videoUrl
        titleId: root.movieId
    }

    PlayerSurface {
        id: surface
        parent: root
        anchors.fill: parent
        topInset: root.header ? root.header.height : 0
        bandHeight: 0
        session: session
        onGoBack: root.close(false)
        onRetryRequested: {
            session.userAgent = PlayerUserAgent.forPlayer();
            session.retry();
        }
    }

    function playEpisode(episodeId: int) {
        const next = playlist.prepareSwitch(episodeId, root.movieTitle, root.movieId);
        if (!next.ok) {
            Snackbars.show("Error", "Could not play episode.", { tone: "error" });
            return;
        }
        root.currentMovieTitle = next.title;
        session.userAgent = PlayerUserAgent.forPlayer();
        session.switchEpisode(next.url, episodeId);
        if (drawer.opened)
            drawer.close();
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

    // The panel beside the picture.
    Rectangle {
        objectName: "episodePanel"
        parent: root
        z: 200
        visible: root.panelVisible
        width: 320
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        color: Qt.rgba(0, 0, 0, 0.95)
        // Taps on the panel's background do nothing.
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            RowLayout {
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: "Episodes"; color: "white"; font.bold: true; font.pixelSize: 18 }
                IconButton {
                    objectName: "closePanelButton"
                    iconName: "close"
                    iconColor: "white"
                    onClicked: root.panelVisible = false
                }
            }
            EpisodeList {
                Layout.fillWidth: true
                Layout.fillHeight: true
                episodes: playlist.episodes
                loading: playlist.loading
                currentId: session.titleId
                onChosen: episodeId => {
                    root.panelVisible = false;
                    root.playEpisode(episodeId);
                }
            }
        }
    }

    // The end drawer, opened by dragging from the right edge.
    Drawer {
        id: drawer
        edge: Qt.RightEdge
        width: 320
        height: root.height
        background: Rectangle { color: Qt.rgba(0, 0, 0, 0.9) }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            Label { text: "Episodes"; color: "white"; font.bold: true; font.pixelSize: 20 }
            EpisodeList {
                Layout.fillWidth: true
                Layout.fillHeight: true
                episodes: playlist.episodes
                loading: playlist.loading
                currentId: session.titleId
                onChosen: episodeId => root.playEpisode(episodeId)
            }
        }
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
        playlist.fetch();
    }
}
