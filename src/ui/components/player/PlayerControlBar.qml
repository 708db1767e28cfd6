pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The standard desktop control set over the bottom of the picture: seek bar with position
// and duration, skip back / play-pause / skip forward, volume with mute, audio and
// subtitle tracks, speed, full-screen button. Keyboard: Space play/pause, ←/→ 10 s, ↑/↓
// volume, [ / ] slower / faster, F or F11 full screen, M mute, Esc leaves full screen.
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
    Shortcut { enabled: root.shortcutsEnabled; sequence: "M"; onActivated: { root.player.setMuted(!root.player.muted); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled; sequences: ["F", "F11"]; onActivated: { root.fullScreenToggled(); root.activity(); } }
    Shortcut { enabled: root.shortcutsEnabled && root.fullScreen; sequence: "Esc"; onActivated: root.fullScreenExitRequested() }

    component BarButton: IconButton {
        iconColor: AppThemes.onVideo
        focusPolicy: Qt.NoFocus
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
                visible: root.player.subtitleTracks.length > 0
                iconName: root.player.subtitleTrack > 0 ? "closed_caption" : "closed_caption_disabled"
                tooltip: "Subtitles"
                onClicked: subtitleMenu.open()
                TrackMenu {
                    id: subtitleMenu
                    objectName: "subtitleMenu"
                    tracks: root.player.subtitleTracks
                    current: root.player.subtitleTrack
                    allowOff: true
                    onChosen: id => root.player.setSubtitleTrack(id)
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
                objectName: "fullScreenButton"
                iconName: root.fullScreen ? "fullscreen_exit" : "fullscreen"
                tooltip: root.fullScreen ? "Exit full screen" : "Full screen"
                onClicked: root.fullScreenToggled()
            }
        }
    }
}
