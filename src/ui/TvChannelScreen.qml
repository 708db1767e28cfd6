pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Live TV: channels in rows by theme, the recently opened ones first, and a search over
// names and categories. A channel plays in the stream player, or in the YouTube player for
// YouTube channels.
Page {
    id: root
    objectName: "tvChannelScreen"
    background: Rectangle { color: AppThemes.current.background }
    property string pendingUrl: ""
    property string pendingTitle: ""
    property var channelToRemove: null

    header: CenteredTopBar {
        title: "TV Channels"
        ThemeToggleButton {}
    }

    TvChannelGuide {
        id: guide
        searchQuery: search.text
    }
    function reload(): void { guide.reload(); }

    StreamLinkDecipher {
        id: cipher
        failureTitle: "အသိပေးချက်"
        failurePrefix: ""
    }

    function play(channel: var) {
        guide.addRecent(channel.id);
        const link = cipher.decrypt(channel.link);
        if (link.length === 0)
            return;
        if (channel.type === "youtube") {
            Navigator.pushNamed("/youtube-player", { videoId: link, title: channel.channelname });
            return;
        }
        root.pendingUrl = link;
        root.pendingTitle = channel.channelname;
        playerSheet.open();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TextField {
            id: search
            objectName: "channelSearch"
            Layout.fillWidth: true
            Layout.margins: AppThemes.spacingLarge
            placeholderText: "Search channels or categories..."
            placeholderTextColor: AppThemes.current.fieldHint
            color: AppThemes.current.bodyLarge
            font.family: Fonts.body
            leftPadding: 44
            rightPadding: 44
            topPadding: AppThemes.fieldVerticalPadding
            bottomPadding: AppThemes.fieldVerticalPadding
            background: Rectangle {
                radius: AppThemes.cornerRadius
                color: AppThemes.current.card
            }
            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 22
                color: AppThemes.current.bodyMedium
            }
            IconButton {
                objectName: "clearSearch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.text.length > 0
                iconName: "clear"
                iconColor: AppThemes.current.bodyMedium
                tooltip: "Clear"
                onClicked: search.clear()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: guide.loading
                running: visible
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: AppThemes.spacingLarge
                visible: !guide.loading && guide.failureText.length > 0
                PlainLabel {
                    objectName: "channelFailure"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: guide.failureText
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                PrimaryButton {
                    objectName: "channelRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    onClicked: guide.reload()
                }
            }
            PlainLabel {
                objectName: "channelMessage"
                anchors.centerIn: parent
                visible: !guide.loading && guide.failureText.length === 0 && guide.hasAnswer && guide.rows.length === 0
                text: guide.channelCount === 0 ? "No TV Channels Found" : "No channels found."
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            ListView {
                id: rows
                objectName: "channelRows"
                anchors.fill: parent
                visible: !guide.loading && guide.failureText.length === 0
                model: guide.rows
                spacing: AppThemes.spacingLarge
                clip: true
                ScrollBar.vertical: ScrollBar {}
                delegate: TvChannelRow {
                    required property var modelData
                    width: ListView.view.width
                    row: modelData
                    onPlay: channel => root.play(channel)
                    onRemoveRequested: channel => {
                        root.channelToRemove = channel;
                        removeDialog.open();
                    }
                }
            }
        }
    }

    ChoiceSheet {
        id: playerSheet
        objectName: "playerSheet"
        heading: "Player ရွေးချယ်ပါ"
        choices: [{ key: 0, title: "Zentri Player", image: "qrc:/assets/icons/zentriicon.png", trailingIcon: "play_arrow" }]
        onChosen: Navigator.pushNamed("/football-player", { streamUrl: root.pendingUrl, streamTitle: root.pendingTitle })
    }
    BadgeDialog {
        id: removeDialog
        objectName: "removeChannelDialog"
        cancellable: true
        iconName: "delete"
        iconColor: AppThemes.current.error
        heading: "Remove Channel"
        text: "Are you sure you want to remove '" + (root.channelToRemove ? root.channelToRemove.channelname : "") + "' from Recents?"
        TextButton {
            Layout.fillWidth: true
            text: "Cancel"
            onClicked: removeDialog.close()
        }
        DangerButton {
            objectName: "removeChannelConfirm"
            Layout.fillWidth: true
            text: "Remove"
            onClicked: {
                if (root.channelToRemove)
                    guide.removeRecent(root.channelToRemove.id);
                removeDialog.close();
            }
        }
    }
}
