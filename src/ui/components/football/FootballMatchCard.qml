pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// A live or upcoming match. A tap fetches its stream links (the card is busy meanwhile and
// ignores taps), then offers the servers and the player; with no link open yet it explains
// when to come back.
FootballCardFrame {
    id: root
    required property var match
    spokenName: root.match.op + " vs " + root.match.op2
    property string playerTitle: "Zentri Player"
    readonly property bool busy: links.busy
    property var chosenServer: null

    league: root.match.league
    badge: "LIVE"
    badgeColor: AppThemes.badgeLive
    onTapped: links.fetch(root.match.id)

    FootballLiveLinks {
        id: links
        onServersReady: servers => {
            serverSheet.choices = servers.map(s => ({ key: s.key, title: s.title, image: "qrc:/assets/images/server.png", trailingIcon: "play_arrow" }));
            serverSheet.servers = servers;
            serverSheet.open();
        }
        onNoServers: noServerDialog.open()
        onFailed: message => Snackbars.show("Error", message)
    }
    StreamLinkDecipher { id: cipher }

    Row {
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        FootballTeam {
            width: parent.width * 0.35
            name: root.match.op
            logo: root.match.flag
            logoMargin: 4
        }
        Column {
            width: parent.width * 0.3
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            PlainLabel {
                objectName: "matchTime"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.match.time
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textSubtitle
                color: AppThemes.current.bodyLarge
            }
            PlainLabel {
                objectName: "matchDate"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.match.dateText
                font.family: Fonts.title
                font.weight: Font.Medium
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyMedium
            }
        }
        FootballTeam {
            width: parent.width * 0.35
            name: root.match.op2
            logo: root.match.flag2
            logoMargin: 4
        }
    }

    Rectangle {
        objectName: "matchBusyVeil"
        parent: root
        anchors.fill: parent
        radius: 20
        z: 10
        visible: links.busy
        color: AppThemes.busyVeil
        BusyIndicator {
            anchors.centerIn: parent
            visible: links.busy
            running: visible
            Material.accent: AppThemes.onVeil
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }

    ChoiceSheet {
        id: serverSheet
        objectName: "serverSheet"
        property var servers: []
        heading: "Server ရွေးချယ်ပါ"
        onChosen: key => {
            root.chosenServer = serverSheet.servers[key];
            playerSheet.open();
        }
    }
    ChoiceSheet {
        id: playerSheet
        objectName: "playerSheet"
        heading: "Player ရွေးချယ်ပါ"
        choices: [{ key: 0, title: root.playerTitle, image: "qrc:/assets/icons/zentriicon.png", trailingIcon: "play_arrow" }]
        onChosen: {
            const server = root.chosenServer;
            const url = server ? cipher.decrypt(server.link) : "";
            if (url.length > 0)
                Navigator.pushNamed("/football-player", { streamUrl: url, streamTitle: server.title });
        }
    }
    BadgeDialog {
        id: noServerDialog
        objectName: "noServerDialog"
        cancellable: true
        width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 500, 500)
        iconName: "schedule"
        heading: "Server မရှိသေးပါ"
        text: "လက်တလော Server များမရှိသေးပါ ပွဲမစခင် ၁၅ မိနစ်အလိုလောက်မှပြန်စမ်းကြည့်ပေးပါ။"
        PrimaryButton {
            objectName: "noServerOk"
            Layout.fillWidth: true
            text: "OK"
            onClicked: noServerDialog.close()
        }
    }
}
