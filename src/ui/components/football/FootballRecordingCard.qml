pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A finished match with a recording (a replay or a highlight): score and date between the
// teams. A tap deciphers the recording and offers the player; without one it says so.
FootballCardFrame {
    id: root
    required property var recording
    spokenName: root.recording.home + " vs " + root.recording.away
    // The member holding the enciphered recording: "stream" or "hstream".
    property string streamKey: "stream"
    property string recordingUrl: ""

    league: root.recording.league
    badgeColor: root.badge.indexOf("Replay") >= 0 ? AppThemes.badgeReplay : AppThemes.badgeHighlight
    onTapped: {
        const stream = root.recording[root.streamKey] ?? "";
        if (stream.length === 0) {
            Snackbars.show("No Stream Available", "Sorry, the stream for this match is not available at the moment.", { position: "bottom" });
            return;
        }
        root.recordingUrl = cipher.decryptVela(stream);
        if (root.recordingUrl.length > 0)
            playerSheet.open();
    }

    StreamLinkDecipher { id: cipher }

    Row {
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        FootballTeam {
            width: parent.width * 0.35
            name: root.recording.home
            logo: root.recording.hflag
            nameLines: 2
        }
        Column {
            width: parent.width * 0.3
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            PlainLabel {
                objectName: "recordingScore"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.recording.hscore + " - " + root.recording.ascore
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: 28
                color: AppThemes.current.bodyLarge
            }
            PlainLabel {
                objectName: "recordingDate"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.recording.dateText
                font.family: Fonts.title
                font.weight: Font.Medium
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyMedium
            }
        }
        FootballTeam {
            width: parent.width * 0.35
            name: root.recording.away
            logo: root.recording.aflag
            nameLines: 2
        }
    }

    ChoiceSheet {
        id: playerSheet
        objectName: "playerSheet"
        heading: "Player ရွေးချယ်ပါ"
        choices: [{ key: 0, title: "Zentri Player", image: "qrc:/assets/icons/zentriicon.png", trailingIcon: "play_arrow" }]
        onChosen: Navigator.pushNamed("/football-player", {
            streamUrl: root.recordingUrl,
            streamTitle: root.recording.home + " vs " + root.recording.away
        })
    }
}
