import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The user's movie requests with their status, and the way to a new one. The rules (sorting,
// the one-pending rule, the texts of each entry) live in MovieRequestList.
Page {
    id: root
    objectName: "movieRequestScreen"
    background: Rectangle { color: AppThemes.current.background }

    MovieRequestList { id: requests }

    function reload(): void { requests.reload(); }

    function colourOf(key: string): color {
        return key === "done" ? AppThemes.requestDone
             : key === "pending" ? AppThemes.requestPending
             : key === "reject" ? AppThemes.requestRejected
             : AppThemes.requestOther;
    }
    function iconOf(key: string): string {
        return key === "done" ? "check_circle"
             : key === "pending" ? "schedule"
             : key === "reject" ? "cancel"
             : "help_outline";
    }
    function startNewRequest(): void {
        if (requests.newRequestAllowed)
            Navigator.pushNamed("/movie-request-wizard");
        else
            pendingNotice.open();
    }

    header: CenteredTopBar {
        title: "Request History"
        ThemeToggleButton {}
        IconButton {
            objectName: "newRequestButton"
            iconName: "add"
            tooltip: "New Request"
            onClicked: root.startNewRequest()
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: requests.loading
        running: visible
    }
    // A failed load; the "+" button still starts a new request.
    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !requests.loading && requests.errorText.length > 0
        spacing: 8
        PlainLabel {
            objectName: "requestsError"
            width: parent.width
            text: requests.errorText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppThemes.current.bodyMedium
        }
        TextButton {
            objectName: "requestsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Retry"
            onClicked: requests.reload()
        }
    }
    ColumnLayout {
        objectName: "requestsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: requests.loaded && requests.count === 0
        spacing: 16
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "history"
            size: 64
            color: Qt.rgba(AppThemes.current.bodyMedium.r, AppThemes.current.bodyMedium.g, AppThemes.current.bodyMedium.b, AppThemes.disabledOpacity)
        }
        PlainLabel {
            Layout.fillWidth: true
            text: "တောင်းဆိုထားသော ဇာတ်လမ်းများ မရှိသေးပါ"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: AppThemes.textBodyLarge
            color: AppThemes.current.bodyMedium
        }
        PrimaryButton {
            objectName: "emptyNewRequestButton"
            Layout.alignment: Qt.AlignHCenter
            iconName: "add"
            text: "ဇာတ်ကား တောင်းဆိုရန်"
            onClicked: root.startNewRequest()
        }
    }

    ListView {
        id: list
        objectName: "requestList"
        anchors.fill: parent
        anchors.margins: 16
        visible: requests.loaded && requests.count > 0
        model: requests.requests
        spacing: 12
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // The delegate reaches the file's ids freely: the file is not bound, because its
        // view has a footer (Qt 6.4 refuses a bound one).
        // qmllint disable unqualified
        delegate: Item {
            id: entry
            required property var modelData
            readonly property color tint: root.colourOf(modelData.statusKey)
            objectName: "requestEntry"
            width: list.width
            height: card.height + 4

            Rectangle { // soft shadow
                x: card.x
                y: card.y + 3
                width: card.width
                height: card.height
                radius: 16
                color: AppThemes.current.cardShadow
            }
            Rectangle {
                id: card
                width: parent.width
                height: content.implicitHeight + 28
                radius: 16
                color: AppThemes.current.card
                border.width: 2
                border.color: entry.modelData.statusKey === "none" ? Qt.rgba(0.62, 0.62, 0.62, 0.5) : entry.tint

                ColumnLayout {
                    id: content
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        PlainLabel {
                            objectName: "requestName"
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            elide: Text.ElideRight
                            font.family: Fonts.title
                            font.bold: true
                            font.pixelSize: AppThemes.textLabel
                            color: AppThemes.current.bodyLarge
                        }
                        Rectangle {
                            objectName: "requestStatusChip"
                            visible: entry.modelData.statusKey !== "none"
                            implicitWidth: chipText.implicitWidth + 20
                            implicitHeight: chipText.implicitHeight + 8
                            radius: height / 2
                            color: Qt.rgba(entry.tint.r, entry.tint.g, entry.tint.b, 0.1)
                            border.width: 1
                            border.color: Qt.rgba(entry.tint.r, entry.tint.g, entry.tint.b, 0.5)
                            PlainLabel {
                                id: chipText
                                objectName: "requestStatus"
                                anchors.centerIn: parent
                                text: entry.modelData.statusText
                                font.bold: true
                                font.pixelSize: 11
                                color: entry.tint
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppIcon { name: "calendar_today"; size: 16; color: AppThemes.current.textMuted }
                        PlainLabel {
                            text: entry.modelData.year
                            font.pixelSize: AppThemes.textSmall
                            color: AppThemes.current.bodyMedium
                        }
                        Item { implicitWidth: 10 }
                        AppIcon { name: "language"; size: 16; color: AppThemes.current.textMuted }
                        PlainLabel {
                            Layout.fillWidth: true
                            text: entry.modelData.language
                            elide: Text.ElideRight
                            font.pixelSize: AppThemes.textSmall
                            color: AppThemes.current.bodyMedium
                        }
                        PlainLabel {
                            objectName: "requestCreated"
                            text: entry.modelData.created
                            font.pixelSize: 12
                            color: AppThemes.current.textMuted
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: entry.modelData.opensDetail
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        detail.entry = entry.modelData;
                        detail.open();
                    }
                }
            }
        }
        // qmllint enable unqualified
        footer: Item { width: 1; height: 16 }
    }

    NoticeDialog {
        id: pendingNotice
        objectName: "pendingNotice"
        iconName: "warning"
        iconColor: AppThemes.noticeWarning
        heading: "သတိပြုရန်"
        message: "Pending ဖြစ်နေသော Request ရှိနေပါသောကြောင့် ထပ်မံပြုလုပ်၍မရနိုင်သေးပါ"
        acceptText: "Close"
    }
    NoticeDialog {
        id: detail
        objectName: "requestDetail"
        property var entry: ({ statusKey: "other", statusText: "", reason: "" })
        iconName: root.iconOf(entry.statusKey)
        iconColor: root.colourOf(entry.statusKey)
        heading: entry.statusText
        message: entry.reason
        acceptText: "Close"
    }
}
