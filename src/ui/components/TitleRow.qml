import QtQuick
import QtQuick.Controls
import Zentri

// A titled horizontal strip of one category: the loading shape while the first page comes,
// nothing when the list is empty, the heading over a one-line failure and Retry when the first
// page failed, else the heading with its total, "See all" and the cards.
Item {
    id: root
    required property string title
    required property var list
    // The card of one title: a component whose root takes the `title` role.
    required property Component card
    // Rows that have no grid of their own (favourites, recently watched) hide "See all".
    property bool seeAllShown: true
    signal seeAll()

    readonly property bool firstLoad: root.list.count === 0 && root.list.loading

    function reload(): void { root.list.reload(); }
    readonly property bool shown: root.list.count > 0
    // A failed first page keeps the row in place, so the page never looks complete without it.
    readonly property bool failed: root.list.count === 0 && !root.list.loading && root.list.error.length > 0

    implicitHeight: root.firstLoad ? placeholder.implicitHeight + 16
                  : root.shown ? header.height + 8 + 300 + 16
                  : root.failed ? header.height + 8 + failure.height + 16 : 0

    ShimmerLoadingList {
        id: placeholder
        y: 8
        width: parent.width
        visible: root.firstLoad
    }

    Item {
        id: header
        visible: root.shown || root.failed
        y: 8
        width: parent.width
        height: 32
        Text {
            objectName: "rowTitle"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.right: root.seeAllShown ? seeAllPill.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.shown ? root.title + " (" + root.list.total + ")" : root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Fonts.title
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppThemes.current.bodyLarge
        }
        Rectangle {
            id: seeAllPill
            objectName: "seeAllButton"
            Accessible.role: Accessible.Button
            Accessible.name: "See all"
            visible: root.seeAllShown && root.shown
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: seeAllText.implicitWidth + 20
            height: seeAllText.implicitHeight + 8
            radius: 12
            color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b,
                           seeAllTap.pressed ? 0.2 : 0.1)
            Text {
                id: seeAllText
                anchors.centerIn: parent
                text: "See all"
                font.family: Fonts.title
                font.pixelSize: 12
                font.bold: true
                color: AppThemes.current.primary
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler {
                id: seeAllTap
                onTapped: root.seeAll()
            }
            activeFocusOnTab: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    root.seeAll();
                    event.accepted = true;
                }
            }
            FocusMark { shown: seeAllPill.activeFocus; radius: 15 }
        }
    }

    Rectangle {
        id: failure
        objectName: "rowFailure"
        visible: root.failed
        anchors.top: header.bottom
        anchors.topMargin: 8
        x: 4
        width: parent.width - 8
        height: 48
        radius: 8
        color: AppThemes.current.card
        AppIcon {
            id: failureIcon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "error_outline"
            size: 20
            color: AppThemes.current.error
        }
        Text {
            objectName: "rowFailureText"
            anchors.left: failureIcon.right
            anchors.leftMargin: 8
            anchors.right: retryButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.list.errorMessage
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Fonts.body
            font.pixelSize: AppThemes.textSmall
            color: AppThemes.current.bodyLarge
        }
        TextButton {
            id: retryButton
            objectName: "rowRetry"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "Retry"
            onClicked: root.list.fetchMore()
        }
    }

    ListView {
        id: strip
        objectName: "rowStrip"
        visible: root.shown
        anchors.top: header.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 300
        orientation: ListView.Horizontal
        StripScroller { view: strip; arrowCentre: 131 }
        clip: true
        model: root.shown ? root.list : null
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: root.card
        // Footers cannot be bound components on Qt 6.4 (they fail to build), so they reach the
        // file's ids freely.
        // qmllint disable unqualified
        footer: ListEndItem {
            list: root.list
            view: strip
            width: visible ? 120 : 0
            height: 300
        }
        // qmllint enable unqualified
    }

    LoadMoreTrigger {
        view: strip
        list: root.list
        horizontal: true
    }
}
