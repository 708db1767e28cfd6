import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The mystery box: a gift box to open (a few times a day, as the service allows), the prize it
// gave, and every prize won so far. MysteryBox holds the state and the rules.
Page {
    id: root
    objectName: "mysteryBoxScreen"
    background: Rectangle { color: AppThemes.current.background }

    MysteryBox {
        id: box
        onWon: prize => {
            reveal.prize = prize;
            reveal.open();
        }
        onRefused: message => {
            refusalNotice.message = message;
            refusalNotice.open();
        }
        onFailed: message => Snackbars.show("အသိပေးချက်", message, { position: "top", tone: "error" })
    }

    function reload(): void { box.reloadHistory(); }

    header: CenteredTopBar {
        title: "Mystery Box"
        ThemeToggleButton {}
    }

    ListView {
        id: history
        objectName: "prizeHistory"
        anchors.fill: parent
        model: box.history
        spacing: 10
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // The header and delegate reach the file's ids freely: on Qt 6.4 a header cannot be a
        // bound component (it fails to build), so the file is not bound.
        // qmllint disable unqualified
        header: Column {
            width: history.width
            spacing: 16
            topPadding: 8
            bottomPadding: 8

            GiftBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(220, history.width * 0.5)
                height: width
                shaking: box.opening
            }
            PlainLabel {
                objectName: "opensLeft"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: box.remaining >= 0
                text: box.remaining === 0 ? "No opens left today. Come back tomorrow!"
                    : box.remaining === 1 ? "1 open left today" : box.remaining + " opens left today"
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.textMuted
            }
            PrimaryButton {
                objectName: "openBoxButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, history.width - 48)
                iconName: "redeem"
                text: box.opening ? "Opening…" : "Open the box"
                busy: box.opening
                onClicked: box.open()
            }
            PlainLabel {
                objectName: "boxRefusalText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(480, history.width - 48)
                visible: box.refusal.length > 0
                text: box.refusal
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppThemes.noticeWarning
            }
            SectionHeading {
                x: 16
                width: history.width - 32
                text: "Prize history"
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: box.historyLoading && box.history.length === 0
                running: visible
            }
            Column {
                objectName: "historyFailure"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !box.historyLoading && box.historyError.length > 0
                spacing: 8
                PlainLabel {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: box.historyError
                    color: AppThemes.current.bodyMedium
                }
                TextButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    onClicked: box.reloadHistory()
                }
            }
            PlainLabel {
                objectName: "historyEmpty"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: box.historyLoaded && !box.historyLoading && box.history.length === 0
                text: "No prizes yet. Open the box to win one!"
                color: AppThemes.current.textMuted
            }
        }

        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: "prizeRow"
            x: 16
            width: history.width - 32
            height: 76
            radius: 14
            color: AppThemes.current.card
            border.width: 1
            border.color: AppThemes.current.divider
            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 12
                NetworkImage {
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    radius: 10
                    source: row.modelData.image
                    fallbackIcon: "redeem"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    PlainLabel {
                        objectName: "prizeRowName"
                        Layout.fillWidth: true
                        text: row.modelData.name
                        elide: Text.ElideRight
                        font.family: Fonts.title
                        font.bold: true
                        color: AppThemes.current.bodyLarge
                    }
                    PlainLabel {
                        Layout.fillWidth: true
                        text: row.modelData.description
                        visible: text.length > 0
                        elide: Text.ElideRight
                        font.pixelSize: AppThemes.textSmall
                        color: AppThemes.current.bodyMedium
                    }
                }
                PlainLabel {
                    text: row.modelData.wonAt
                    font.pixelSize: AppThemes.textCaption
                    color: AppThemes.current.textMuted
                }
            }
        }
        // qmllint enable unqualified
        footer: Item { width: 1; height: 24 }
    }

    // The box, drawn: body, lid, ribbon and bow; it shakes while the service decides.
    component GiftBox: Item {
        id: gift
        property bool shaking: false
        readonly property color paper: AppThemes.current.primary
        readonly property color ribbon: AppThemes.trophy

        Rectangle { // glow
            anchors.centerIn: parent
            width: parent.width
            height: width
            radius: width / 2
            color: Qt.rgba(gift.ribbon.r, gift.ribbon.g, gift.ribbon.b, 0.15)
        }
        Item {
            id: shape
            anchors.fill: parent
            transformOrigin: Item.Bottom
            SequentialAnimation on rotation {
                running: gift.shaking
                loops: Animation.Infinite
                onStopped: shape.rotation = 0
                NumberAnimation { to: -6; duration: 80 }
                NumberAnimation { to: 6; duration: 160 }
                NumberAnimation { to: 0; duration: 80 }
                PauseAnimation { duration: 120 }
            }
            Rectangle { // body
                x: parent.width * 0.18
                y: parent.height * 0.42
                width: parent.width * 0.64
                height: parent.height * 0.46
                radius: 8
                color: gift.paper
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.16
                    height: parent.height
                    color: gift.ribbon
                }
            }
            Item {
                id: lid
                x: parent.width * 0.12
                y: parent.height * 0.28 - (gift.shaking ? parent.height * 0.05 : 0)
                width: parent.width * 0.76
                height: parent.height * 0.16
                Behavior on y { NumberAnimation { duration: 150 } }
                Rectangle { // bow, two loops
                    x: parent.width / 2 - width
                    y: -height * 0.8
                    width: parent.width * 0.22
                    height: width * 0.8
                    radius: height / 2
                    rotation: -20
                    color: gift.ribbon
                }
                Rectangle {
                    x: parent.width / 2
                    y: -height * 0.8
                    width: parent.width * 0.22
                    height: width * 0.8
                    radius: height / 2
                    rotation: 20
                    color: gift.ribbon
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Qt.darker(gift.paper, 1.12)
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.14
                    height: parent.height
                    color: gift.ribbon
                }
            }
            Label { // the mystery
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 0.5
                text: "?"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: parent.height * 0.22
                color: AppThemes.onBadge
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.25)
            }
        }
    }

    // The prize as it comes out of the box.
    Dialog {
        id: reveal
        objectName: "prizeReveal"
        property var prize: ({ name: "", image: "", description: "" })
        modal: true
        closePolicy: Popup.NoAutoClose
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: Math.min(parent ? parent.width - 48 : 380, 380)
        padding: 24
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }
        background: Rectangle { radius: 20; color: AppThemes.current.surface }
        contentItem: ColumnLayout {
            objectName: reveal.objectName
            spacing: 10
            PlainLabel {
                Layout.fillWidth: true
                text: "ဂုဏ်ယူပါတယ်!"
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                font.pixelSize: AppThemes.textTitle
                color: AppThemes.current.bodyLarge
            }
            NetworkImage {
                objectName: "prizeImage"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(180, reveal.availableWidth)
                Layout.preferredHeight: Layout.preferredWidth
                radius: 16
                source: reveal.prize.image
                fallbackIcon: "redeem"
            }
            PlainLabel {
                objectName: "prizeName"
                Layout.fillWidth: true
                text: reveal.prize.name
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textSubtitle
                color: AppThemes.current.primary
            }
            PlainLabel {
                Layout.fillWidth: true
                visible: text.length > 0
                text: reveal.prize.description
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppThemes.current.bodyMedium
            }
            PrimaryButton {
                objectName: "prizeRevealClose"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: "OK"
                onClicked: reveal.close()
            }
        }
    }
    NoticeDialog {
        id: refusalNotice
        objectName: "boxRefusal"
        iconName: "schedule"
        iconColor: AppThemes.noticeWarning
        heading: "အသိပေးချက်"
    }
}
