pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Tells the user that playback jumped to the remembered position and offers the beginning
// instead, for a few seconds after the jump.
Rectangle {
    id: root
    objectName: "resumeOffer"
    required property PlayerSession session
    readonly property int shownFor: 6000

    visible: enabled && shownTimer.running && root.session.resumedAt >= 0
    implicitWidth: row.implicitWidth + 2 * AppThemes.spacing
    implicitHeight: row.implicitHeight + AppThemes.spacingSmall
    radius: AppThemes.spacingSmall
    color: AppThemes.videoControlsShade

    // 1:00, 12:05, 1:02:03.
    function clock(seconds: real): string {
        const total = Math.max(0, Math.floor(seconds));
        const h = Math.floor(total / 3600);
        const m = Math.floor((total % 3600) / 60);
        const s = total % 60;
        const pad = n => (n < 10 ? "0" : "") + n;
        return h > 0 ? h + ":" + pad(m) + ":" + pad(s) : m + ":" + pad(s);
    }

    Connections {
        target: root.session
        function onResumedAtChanged() {
            if (root.session.resumedAt >= 0)
                shownTimer.restart();
            else
                shownTimer.stop();
        }
    }
    Timer { id: shownTimer; interval: root.shownFor }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: AppThemes.spacingSmall
        Label {
            objectName: "resumeOfferText"
            text: "Resumed at " + root.clock(root.session.resumedAt) + " ·"
            color: AppThemes.onVideo
            font.pixelSize: AppThemes.textBody
        }
        Button {
            objectName: "startOverButton"
            text: "Start over"
            flat: true
            focusPolicy: Qt.NoFocus
            padding: AppThemes.spacingSmall
            onClicked: root.session.startOver()
            contentItem: Label {
                text: "Start over"
                color: AppThemes.onVideo
                font.pixelSize: AppThemes.textBody
                font.bold: true
                font.underline: true
            }
        }
    }
}
