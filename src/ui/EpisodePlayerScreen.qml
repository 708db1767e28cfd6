pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Plays one episode and lets the user switch to another episode of the series (from the
// panel behind the playlist button or from the drawer at the right edge). Positions are
// fetched (marking the episode as recently watched) and reported per episode, at most
// once per 10 s.
PlayerScreen {
    id: root
    objectName: "episodePlayerScreen"
    property string videoUrl: ""
    property string movieTitle: ""
    property string movieYear: ""
    // Ids are 64-bit whole numbers; a double holds them exactly.
    property double episodeId: 0

    property string currentMovieTitle: movieTitle
    // The episode after the one playing, in the list's order; 0 after the last.
    readonly property double nextEpisodeId: playlist.episodes.length > 0 ? playlist.nextEpisodeId(root.session.titleId) : 0
    property bool panelVisible: false
    readonly property alias playlist: playlist

    title: root.currentMovieTitle + " (" + root.movieYear + ")"
    kind: PlayerSession.Episode
    // The list is read again when it arrives.
    nowPlayingTitle: playlist.episodes.length >= 0 && playlist.episodeName(root.session.titleId) || root.currentMovieTitle
    nowPlayingSeries: playlist.episodes.length >= 0 ? playlist.seriesTitle(root.movieTitle, root.episodeId) : ""
    nowPlayingEpisode: playlist.episodes.length >= 0 ? playlist.episodeNumber(root.session.titleId) : 0
    mediaUrl: root.videoUrl
    titleId: root.episodeId

    IconButton {
        objectName: "playlistButton"
        parent: root.topBar.actionArea
        visible: playlist.episodes.length > 0
        iconName: "playlist_play"
        iconColor: AppThemes.onVideo
        tooltip: "Episodes"
        onClicked: root.panelVisible = true
    }

    EpisodePlaylist { id: playlist; seriesId: root.seriesId }
    PlayerPreferences { id: playerPreferences }

    canGoNext: root.nextEpisodeId > 0
    autoplayNext: playerPreferences.autoplayNext
    onNextRequested: root.playEpisode(root.nextEpisodeId)
    onAutoplayNextToggled: on => playerPreferences.autoplayNext = on

    function playEpisode(episodeId: double) {
        const next = playlist.prepareSwitch(episodeId, root.movieTitle, root.episodeId);
        if (!next.ok) { // qmllint disable
            Snackbars.show("Error", "Could not play episode.", { tone: "error" });
            return;
        }
        root.currentMovieTitle = next.title;
        root.session.switchEpisode(next.url, episodeId);
        if (drawer.opened)
            drawer.close();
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
        color: AppThemes.videoPanel
        // Taps on the panel's background do nothing.
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        EpisodeList {
            anchors.fill: parent
            anchors.margins: 12
            playlist: root.playlist
            currentId: root.session.titleId
            closable: true
            onCloseRequested: root.panelVisible = false
            onChosen: episodeId => {
                root.panelVisible = false;
                root.playEpisode(episodeId);
            }
        }
    }

    // The end drawer, opened by dragging from the right edge.
    Drawer {
        id: drawer
        edge: Qt.RightEdge
        width: 320
        height: root.height
        background: Rectangle { color: AppThemes.videoDrawer }
        EpisodeList {
            anchors.fill: parent
            anchors.margins: 12
            playlist: root.playlist
            currentId: root.session.titleId
            headingSize: 20
            onChosen: episodeId => root.playEpisode(episodeId)
        }
    }

    Component.onCompleted: playlist.fetch()
}
