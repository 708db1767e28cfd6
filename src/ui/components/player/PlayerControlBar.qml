pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zentri

// The standard desktop control set over the bottom of the picture: seek bar with position
// and duration, skip back / play-pause / skip forward, volume with mute, audio and
// subtitle tracks, speed, full-screen button. Keyboard: Space play/pause, ←/→ 10 s, ↑/↓
// volume, [ / ] slower / faster, F or F11 full screen, M mute, Esc leaves full screen, V
// subtitles on / off, C and A the next subtitle and audio track, N the next episode, ? the
// list of keys. Each key has a control or menu entry of its own too.
Rectangle {
    id: root
    objectName: "playerControlBar"
    required property MpvPlayer player
    property bool fullScreen: false
    property bool shortcutsEnabled: true
    signal fullScreenToggled()
    property bool canGoNext: false
    signal nextRequested()
    signal fullScreenExitRequested()
    // Any use of a control counts as activity (keeps the controls shown).
    signal activity()
    // A change made by a key that the picture should show for a moment ("Speed 1.5×").
    signal notice(string text)

    readonly property int skipSeconds: 10

    implicitHeight: column.implicitHeight + 16
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: AppThemes.videoControlsShade }
    }

    function formatTime(seconds: real): string {
        const total = Math.max(0, Math.floor(seconds));
        const h = Math.floor(total / 3600);
        const m = Math.floor((total % 3600) / 60);
        const s = total % 60;
        const pad = n => (n < 10 ? "0" : "") + n;
        return h > 0 ? h + ":" + pad(m) + ":" + pad(s) : pad(m) + ":" + pad(s);
    }

    Shortcut { enabled: root.shortcutsEnabled; sequence: "Space"; onActivated: { root.player.togglePause(); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "Left"; onActivated: { root.player.seekRelative(-root.skipSeconds); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "Right"; onActivated: { root.player.seekRelative(root.skipSeconds); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "Up"; onActivated: { root.player.setVolume(root.player.volume + 5); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "Down"; onActivated: { root.player.setVolume(root.player.volume - 5); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "["; onActivated: { PlaybackSpeed.slower(); root.notice("Speed " + PlaybackSpeed.label); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "]"; onActivated: { PlaybackSpeed.faster(); root.notice("Speed " + PlaybackSpeed.label); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "V"; onActivated: { root.announceTrack = "sub"; root.player.toggleSubtitles(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "C"; onActivated: { root.announceTrack = "sub"; root.player.cycleSubtitleTrack(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "A"; onActivated: { root.announceTrack = "audio"; root.player.cycleAudioTrack(); } }
    Shortcut { enabled: root.shortcutsEnabled && root.canGoNext; sequence: "N"; onActivated: root.nextRequested() }
    Shortcut { enabled: root.shortcutsEnabled; sequences: ["?", "Shift+?"]; onActivated: root.toggleShortcuts() }
    Shortcut { enabled: root.shortcutsEnabled; sequence: "M"; onActivated: { root.player.setMuted(!root.player.muted); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequences: ["F", "F11"]; onActivated: { root.fullScreenToggled(); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled && root.fullScreen; sequence: "Esc"; onActivated: root.fullScreenExitRequested() }

    // Which kind of track a key just changed: its new name is shown once mpv reports it.
    property string announceTrack: ""
    function trackName(tracks: var, id: int): string {
        const found = Array.from(tracks).find(track => track.id === id);
        return found ? found.title : "Off";
    }
    Connections {
        target: root.player
        function onTracksChanged() {
            if (root.announceTrack === "sub")
                root.notice("Subtitles: " + root.trackName(root.player.subtitleTracks, root.player.subtitleTrack));
            else if (root.announceTrack === "audio")
                root.notice("Audio: " + root.trackName(root.player.audioTracks, root.player.audioTrack));
            root.announceTrack = "";
        }
    }
    function toggleShortcuts() {
        if (shortcutsOverlay.opened)
            shortcutsOverlay.close();
        else
            shortcutsOverlay.open();
    }
    // Every key of the player with what it does; opened by "?" or the keyboard button,
    // closed by Esc, "?" or a click outside.
    Popup {
        id: shortcutsOverlay
        objectName: "shortcutsOverlay"
        readonly property var shortcuts: [
            { keys: "Space", action: "Play / pause" },
            { keys: "← / →", action: "Back / forward 10 s" },
            { keys: "↑ / ↓", action: "Volume up / down" },
            { keys: "M", action: "Mute" },
            { keys: "[ / ]", action: "Slower / faster" },
            { keys: "V", action: "Subtitles on / off" },
            { keys: "C", action: "Next subtitle track" },
            { keys: "A", action: "Next audio track" },
            { keys: "N", action: "Next episode" },
            { keys: "F, F11, double click", action: "Full screen" },
            { keys: "Esc", action: "Leave full screen" },
            { keys: "?", action: "This list" }
        ]

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // Darkens the picture in either theme (the style's veil is light in the dark theme).
        Overlay.modal: Rectangle { color: AppThemes.busyVeil }
        padding: AppThemes.pageMargin
        background: Rectangle { color: AppThemes.videoPanel; radius: AppThemes.cornerRadius }

        ColumnLayout {
            spacing: AppThemes.spacing
            Label {
                text: "Keyboard shortcuts"
                color: AppThemes.onVideo
                font.family: Fonts.title
                font.pixelSize: AppThemes.textTitle
                font.bold: true
            }
            GridLayout {
                objectName: "shortcutRows"
                // Two keys to a row, so that the list fits a 700 × 500 window.
                columns: 4
                columnSpacing: AppThemes.pageMargin
                rowSpacing: AppThemes.spacingSmall
                Repeater {
                    model: shortcutsOverlay.shortcuts.length * 2
                    delegate: Label {
                        required property int index
                        readonly property var row: shortcutsOverlay.shortcuts[Math.floor(index / 2)]
                        text: index % 2 === 0 ? row.keys : row.action
                        color: index % 2 === 0 ? AppThemes.onVideo : AppThemes.onVideoSecondary
                        font.bold: index % 2 === 0
                        font.pixelSize: AppThemes.textBody
                    }
                }
            }
        }
    }

    component BarButton: IconButton {
        iconColor: AppThemes.onVideo
        // Tab reaches the controls; a click leaves the focus where it was.
        focusPolicy: Qt.TabFocus
        onClicked: root.activity()
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: AppThemes.spacingSmall
            Label {
                objectName: "positionLabel"
                text: root.formatTime(root.player.position)
                color: AppThemes.onVideo
                font.pixelSize: AppThemes.textSmall
            }
            Slider {
                id: seekBar
                objectName: "seekBar"
                Accessible.name: "Position"
                Layout.fillWidth: true
                focusPolicy: Qt.NoFocus
                from: 0
                to: Math.max(root.player.duration, 0.001)
                enabled: root.player.duration > 0
                // Follows playback except while the user drags it.
                Binding on value {
                    when: !seekBar.pressed
                    value: root.player.position
                }
                onMoved: { root.player.seek(value); root.activity(); }
            }
            Label {
                objectName: "durationLabel"
                text: root.formatTime(root.player.duration)
                color: AppThemes.onVideo
                font.pixelSize: AppThemes.textSmall
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            BarButton {
                objectName: "skipBackButton"
                iconName: "replay_10"
                tooltip: "Back 10 s"
                onClicked: root.player.seekRelative(-root.skipSeconds)
            }
            BarButton {
                objectName: "playPauseButton"
                iconName: root.player.paused ? "play_arrow" : "pause"
                iconSize: 32
                tooltip: root.player.paused ? "Play" : "Pause"
                onClicked: root.player.togglePause()
            }
            BarButton {
                objectName: "skipForwardButton"
                iconName: "forward_10"
                tooltip: "Forward 10 s"
                onClicked: root.player.seekRelative(root.skipSeconds)
            }
            BarButton {
                objectName: "nextButton"
                visible: root.canGoNext
                iconName: "skip_next"
                tooltip: "Next episode"
                onClicked: root.nextRequested()
            }
            BarButton {
                objectName: "muteButton"
                iconName: root.player.muted || root.player.volume === 0 ? "volume_off" : "volume_up"
                tooltip: root.player.muted ? "Unmute" : "Mute"
                onClicked: root.player.setMuted(!root.player.muted)
            }
            Slider {
                objectName: "volumeSlider"
                Accessible.name: "Volume"
                Layout.preferredWidth: 110
                focusPolicy: Qt.NoFocus
                from: 0
                to: 100
                value: root.player.volume
                onMoved: { root.player.setVolume(value); root.activity(); }
            }
            Item { Layout.fillWidth: true }
            BarButton {
                objectName: "audioTrackButton"
                visible: root.player.audioTracks.length > 1
                iconName: "audiotrack"
                tooltip: "Audio"
                onClicked: audioMenu.open()
                TrackMenu {
                    id: audioMenu
                    objectName: "audioMenu"
                    tracks: root.player.audioTracks
                    current: root.player.audioTrack
                    allowOff: false
                    onChosen: id => root.player.setAudioTrack(id)
                }
            }
            BarButton {
                objectName: "subtitleTrackButton"
                // Always there: a subtitle file can be added to a video that has none.
                iconName: root.player.subtitleTrack > 0 ? "closed_caption" : "closed_caption_disabled"
                tooltip: "Subtitles"
                onClicked: subtitleMenu.open()
                TrackMenu {
                    id: subtitleMenu
                    objectName: "subtitleMenu"
                    // Wide enough for its longest entries without eliding them.
                    width: 280
                    tracks: root.player.subtitleTracks
                    current: root.player.subtitleTrack
                    allowOff: true
                    onChosen: id => root.player.setSubtitleTrack(id)

                    MenuSeparator {}
                    MenuItem {
                        objectName: "addSubtitleFileItem"
                        text: "Add subtitle file…"
                        onTriggered: subtitleFileDialog.open()
                    }
                    MenuItem {
                        objectName: "subtitleSmallerItem"
                        text: "Smaller subtitles"
                        enabled: root.player.subtitleScale > root.player.minSubtitleScale
                        onTriggered: root.player.subtitleScale = root.player.subtitleScale - 0.1
                    }
                    MenuItem {
                        objectName: "subtitleLargerItem"
                        text: "Larger subtitles (" + Math.round(root.player.subtitleScale * 100) + "%)"
                        enabled: root.player.subtitleScale < root.player.maxSubtitleScale
                        onTriggered: root.player.subtitleScale = root.player.subtitleScale + 0.1
                    }
                    MenuItem {
                        objectName: "subtitleBackgroundItem"
                        text: "Subtitle background"
                        checkable: true
                        checked: root.player.subtitleBackground
                        onTriggered: root.player.subtitleBackground = checked
                    }
                }
                FileDialog {
                    id: subtitleFileDialog
                    objectName: "subtitleFileDialog"
                    title: "Add subtitle file"
                    nameFilters: ["Subtitles (*.srt *.ass *.ssa *.vtt *.sub)", "All files (*)"]
                    onAccepted: {
                        root.announceTrack = "sub";
                        if (!root.player.addSubtitleFile(selectedFile))
                            root.notice("Only a file on this computer can be added");
                    }
                }
            }
            BarButton {
                objectName: "speedButton"
                iconName: "speed"
                tooltip: "Speed " + PlaybackSpeed.label
                onClicked: speedMenu.open()
                TrackMenu {
                    id: speedMenu
                    objectName: "speedMenu"
                    readonly property var steps: Array.from(PlaybackSpeed.steps)
                    tracks: speedMenu.steps.map((speed, index) => ({ id: index + 1, title: PlaybackSpeed.labelOf(speed) }))
                    current: speedMenu.steps.indexOf(PlaybackSpeed.speed) + 1
                    onChosen: id => PlaybackSpeed.speed = speedMenu.steps[id - 1]
                }
            }
            Label {
                objectName: "speedLabel"
                visible: PlaybackSpeed.speed !== 1
                text: PlaybackSpeed.label
                color: AppThemes.onVideo
                font.pixelSize: AppThemes.textSmall
            }
            BarButton {
                objectName: "shortcutsButton"
                iconName: "keyboard"
                tooltip: "Keyboard shortcuts (?)"
                onClicked: root.toggleShortcuts()
            }
            BarButton {
                objectName: "fullScreenButton"
                iconName: root.fullScreen ? "fullscreen_exit" : "fullscreen"
                tooltip: root.fullScreen ? "Exit full screen" : "Full screen"
                onClicked: root.fullScreenToggled()
            }
        }
    }
}
