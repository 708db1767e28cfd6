import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// One history tab: a spinner while the first page comes, a message block when there is nothing
// to show (the error with "Try again", or the tab's empty text), else the entries under their
// date headings with a footer while more may come. Pulling down past the top refreshes; coming
// within 400 px of the end asks for the next page.
// (No ComponentBehavior pragma: the view's footer cannot be a bound component on Qt 6.4.)
Item {
    id: root
    required property int kind
    readonly property bool downloads: root.kind === HistoryList.Downloads

    HistoryList {
        id: history
        kind: root.kind
    }

    readonly property bool loading: history.loading

    function reload(): void { history.refresh(); }

    BusyIndicator {
        objectName: "historyLoading"
        anchors.centerIn: parent
        visible: !history.initialized && history.loading
        running: visible
    }

    // The message block: a failure without entries, or an empty history. It can be pulled too.
    Flickable {
        id: messagePage
        anchors.fill: parent
        visible: history.initialized && history.count === 0 && !history.loading
        contentHeight: height + 1
        boundsBehavior: Flickable.DragAndOvershootBounds
        property bool pulledFarEnough: false
        onContentYChanged: if (dragging && contentY < -80) pulledFarEnough = true
        onDraggingChanged: {
            if (!dragging && pulledFarEnough) {
                pulledFarEnough = false;
                history.refresh();
            }
        }

        ColumnLayout {
            id: message
            objectName: "historyMessage"
            y: (messagePage.height - height) / 2
            x: (messagePage.width - width) / 2
            width: Math.min(messagePage.width - 48, 420)
            spacing: AppThemes.spacing
            readonly property bool failed: history.error.length > 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 72
                height: 72
                radius: 36
                color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: message.failed ? "cloud_off" : root.downloads ? "download" : "play_arrow"
                    size: 36
                    color: AppThemes.current.primary
                }
            }
            PlainLabel {
                objectName: "historyMessageTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: message.failed ? "History could not be loaded"
                                    : root.downloads ? "No download history yet" : "No stream history yet"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.textSubtitle
                color: AppThemes.current.bodyLarge
            }
            PlainLabel {
                objectName: "historyMessageText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: message.failed ? history.error
                                    : root.downloads ? "Movies and episodes you download will appear here."
                                                     : "Movies and series you watch will appear here."
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            PrimaryButton {
                objectName: "historyTryAgain"
                Layout.alignment: Qt.AlignHCenter
                visible: message.failed
                text: "Try again"
                onClicked: history.refresh()
            }
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        visible: history.count > 0
        model: history
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        // Pulling past the top by this much refreshes on release.
        readonly property real pullThreshold: 80
        property bool pulledFarEnough: false
        onContentYChanged: {
            if (dragging && contentY - originY < -pullThreshold)
                pulledFarEnough = true;
            if (contentY - originY >= contentHeight - height - 400)
                history.loadMore();
        }
        onDraggingChanged: {
            if (!dragging && pulledFarEnough) {
                pulledFarEnough = false;
                history.refresh();
            }
        }

        // A first page shorter than the view asks for the next one by itself (not after a
        // failure, which waits for the user).
        onCountChanged: Qt.callLater(list.fillIfShort) // qmllint disable
        function fillIfShort() {
            if (history.error.length === 0 && list.contentHeight <= list.height + 400)
                history.loadMore();
        }

        // Delegates cannot be bound components here (the footer's rule): they reach the ids freely.
        // qmllint disable unqualified
        delegate: HistoryRow {
            width: ListView.view.width
            downloads: root.downloads
            total: history.total
        }
        // qmllint enable unqualified

        // qmllint disable unqualified
        footer: Item {
            width: list.width
            height: visible ? 64 : 0
            visible: history.hasMore || history.error.length > 0
            readonly property bool failed: history.error.length > 0 && !history.loading
            BusyIndicator {
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: !parent.failed && parent.visible
                         && parent.y + parent.height > list.contentY && parent.y < list.contentY + list.height
                running: visible
            }
            OutlinedButton {
                objectName: "historyFooterTryAgain"
                anchors.centerIn: parent
                visible: parent.failed
                text: "Try again"
                iconName: "refresh"
                onClicked: history.loadMore()
            }
        }
        // qmllint enable unqualified
    }
}
