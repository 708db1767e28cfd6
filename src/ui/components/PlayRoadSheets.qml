pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The choice sheets of the road from a title to a player or a downloader, driven by a
// PlayRoad: servers, players and downloaders open when the road offers them. The quality
// sheet opens on askQuality() and answers with qualityChosen.
Item {
    id: root
    required property PlayRoad road
    // VLC is offered only where the title allows it and once it has been found.
    property bool vlcAllowed: true
    readonly property alias qualitySheet: qualitySheet
    readonly property alias serverSheet: serverSheet
    readonly property alias playerSheet: playerSheet
    readonly property alias downloaderSheet: downloaderSheet
    readonly property alias signInDialog: signInDialog

    signal qualityChosen(bool hq, bool forDownload)

    function askQuality(forDownload: bool, hqName: string): void {
        qualitySheet.forDownload = forDownload;
        qualitySheet.choices = [
            { key: "normal", title: "1080p Quality", image: "qrc:/assets/icons/zentriicon.png",
              trailingIcon: forDownload ? "download" : "play_arrow" },
            { key: "hq", title: hqName.length > 0 ? hqName : "HQ Quality", image: "qrc:/assets/icons/zentriicon.png",
              trailingIcon: forDownload ? "download" : "hd" }
        ];
        qualitySheet.open();
    }

    Connections {
        target: root.road
        function onServersOffered(choices: var): void {
            serverSheet.choices = choices;
            serverSheet.open();
        }
        function onPlayersOffered(): void {
            const app = { key: "app", title: "Zentri Player", image: "qrc:/assets/icons/zentriicon.png",
                          trailingIcon: "play_arrow" };
            const vlc = { key: "vlc", title: "VLC", image: "qrc:/assets/images/vlc.png", trailingIcon: "open_in_new" };
            playerSheet.choices = root.vlcAllowed && root.road.vlcFound ? [app, vlc] : [app];
            playerSheet.open();
        }
        function onDownloadersOffered(): void {
            downloaderSheet.open();
        }
        function onSignInRequired(): void {
            signInDialog.open();
        }
    }

    NoticeDialog {
        id: signInDialog
        objectName: "signInRequiredDialog"
        iconName: "account_circle"
        heading: "Login ဝင်ရန် လိုအပ်ပါသည်"
        message: "Watching and downloading need your Zentri Movie account. Log in to continue."
        secondaryText: "Cancel"
        acceptText: "Log In"
        onAccepted: Navigator.pushNamed("/login")
    }

    ChoiceSheet {
        id: qualitySheet
        objectName: "qualitySheet"
        property bool forDownload: false
        heading: "Quality ရွေးချယ်ပါ"
        onChosen: key => root.qualityChosen(key === "hq", qualitySheet.forDownload)
    }
    ChoiceSheet {
        id: serverSheet
        objectName: "serverSheet"
        heading: "Server ရွေးချယ်ပါ"
        onChosen: key => root.road.chooseServer(key)
    }
    ChoiceSheet {
        id: playerSheet
        objectName: "playerSheet"
        heading: "Player ရွေးချယ်ပါ"
        onChosen: key => {
            if (key === "vlc")
                root.road.playInVlc();
            else
                root.road.playInApp();
        }
    }
    ChoiceSheet {
        id: downloaderSheet
        objectName: "downloaderSheet"
        heading: "Downloader ရွေးချယ်ပါ"
        choices: [
            { key: "app", title: "Zentri Downloader", subtitle: "Recommended for this app",
              image: "qrc:/assets/icons/zentriicon.png", trailingIcon: "download" },
            { key: "browser", title: "Browser Or IDM", subtitle: "Use external download manager",
              image: "qrc:/assets/images/idm.png", trailingIcon: "download" }
        ]
        onChosen: key => {
            if (key === "browser")
                root.road.downloadInBrowser();
            else
                root.road.downloadInApp();
        }
    }
}
