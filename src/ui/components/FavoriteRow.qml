import QtQuick
import Zentri

// A row of the signed-in user's own titles (favourites, recently watched). Signed out it
// takes no space. A first page that failed shows a light red box with `failureTitle`, the
// error and a retry; otherwise it is a title row without "See all" (the loading shape, nothing
// while empty, or the heading with the total over the cards, a later page's failure shown with
// a retry after the cards).
Item {
    id: root
    required property string title
    required property string failureTitle
    required property var list
    required property Component card

    function reload(): void {
        if (CurrentUser.signedIn)
            root.list.reload();
    }

    readonly property bool failedEmpty: root.list.count === 0 && root.list.error.length > 0 && !root.list.loading

    visible: CurrentUser.signedIn
    implicitHeight: !CurrentUser.signedIn ? 0 : root.failedEmpty ? failureBox.height + 16 : row.implicitHeight

    TitleRow {
        id: row
        width: parent.width
        visible: !root.failedEmpty
        title: root.title
        list: root.list
        card: root.card
        seeAllShown: false
    }

    Rectangle {
        id: failureBox
        objectName: "favoriteRowFailure"
        visible: root.failedEmpty
        x: 4
        y: 8
        width: parent.width - 8
        height: failureColumn.implicitHeight + 24
        radius: 8
        color: AppThemes.failureBox
        Column {
            id: failureColumn
            anchors.left: parent.left
            anchors.right: retry.left
            anchors.margins: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                width: parent.width
                text: root.failureTitle
                textFormat: Text.PlainText
                font.family: Fonts.title
                font.pixelSize: AppThemes.textBody
                font.bold: true
                color: AppThemes.failureText
            }
            Text {
                width: parent.width
                text: root.list.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textSmall
                color: AppThemes.failureText
            }
        }
        IconButton {
            id: retry
            objectName: "favoriteRowRetry"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            iconName: "refresh"
            iconColor: AppThemes.failureText
            tooltip: "Retry"
            onClicked: root.list.fetchMore()
        }
    }
}
