pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// What the end of a title offers. With a next episode: "Next episode in 10 s" counting down
// (or "Next episode" with autoplay off), Play now, Cancel and the autoplay switch; without
// one: Replay and Back.
Rectangle {
    id: root
    objectName: "endCard"
    property bool canGoNext: false
    property bool autoplayNext: true
    readonly property int countdownSeconds: 10
    property int secondsLeft: countdownSeconds
    signal nextRequested()
    signal replayRequested()
    signal backRequested()
    signal autoplayNextToggled(bool on)
    signal dismissed()

    // Shown at an end: starts the countdown when the next episode plays by itself.
    function begin() {
        root.secondsLeft = root.countdownSeconds;
        if (root.canGoNext && root.autoplayNext)
            countdown.restart();
        else
            countdown.stop();
    }
    function cancel() {
        countdown.stop();
        root.dismissed();
    }

    onAutoplayNextChanged: root.begin()
    onVisibleChanged: if (!visible) countdown.stop()

    implicitWidth: Math.min(column.implicitWidth + 2 * AppThemes.pageMargin, parent ? parent.width - 32 : 400)
    implicitHeight: column.implicitHeight + 2 * AppThemes.spacingLarge
    radius: AppThemes.cornerRadius
    color: AppThemes.videoPanel

    // Swallows presses meant for the picture behind.
    MouseArea { anchors.fill: parent; hoverEnabled: true }

    Timer {
        id: countdown
        interval: 1000
        repeat: true
        onTriggered: {
            root.secondsLeft -= 1;
            if (root.secondsLeft <= 0) {
                stop();
                root.nextRequested();
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: AppThemes.spacing
        Label {
            objectName: "endCardTitle"
            Layout.alignment: Qt.AlignHCenter
            text: !root.canGoNext ? "The end"
                  : (root.autoplayNext ? "Next episode in " + root.secondsLeft + " s" : "Next episode")
            color: AppThemes.onVideo
            font.family: Fonts.title
            font.pixelSize: AppThemes.textTitle
            font.bold: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: AppThemes.spacing
            Button {
                objectName: root.canGoNext ? "playNextNowButton" : "replayButton"
                text: root.canGoNext ? "Play now" : "Replay"
                highlighted: true
                onClicked: {
                    countdown.stop();
                    if (root.canGoNext)
                        root.nextRequested();
                    else
                        root.replayRequested();
                }
            }
            Button {
                objectName: root.canGoNext ? "cancelNextButton" : "endBackButton"
                text: root.canGoNext ? "Cancel" : "Back"
                flat: true
                Material.foreground: AppThemes.onVideo
                onClicked: root.canGoNext ? root.cancel() : root.backRequested()
            }
        }
        Switch {
            objectName: "autoplaySwitch"
            Layout.alignment: Qt.AlignHCenter
            visible: root.canGoNext
            text: "Autoplay next episode"
            checked: root.autoplayNext
            Material.foreground: AppThemes.onVideo
            onToggled: root.autoplayNextToggled(checked)
        }
    }
}
