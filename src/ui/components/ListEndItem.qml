import QtQuick
import QtQuick.Controls
import Zentri

// What follows the loaded titles while a list has more: a small spinner, or after a failed
// page the error and a retry. The spinner turns only while the item is inside its view's
// viewport: a view keeps its footer alive out of sight, and an unseen animation would keep the
// window drawing frames.
Item {
    id: root
    required property var list
    required property Flickable view
    readonly property bool inViewport: root.x + root.width > root.view.contentX
                                       && root.x < root.view.contentX + root.view.width
                                       && root.y + root.height > root.view.contentY
                                       && root.y < root.view.contentY + root.view.height
    readonly property bool failed: !!root.list && root.list.error.length > 0 && !root.list.loading

    visible: !!root.list && root.list.hasMore

    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        // Hidden, not just stopped: Qt's Material spinner keeps drawing frames while visible.
        visible: !root.failed && root.inViewport
        running: visible
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 4
        visible: root.failed
        Text {
            width: parent.width
            text: root.list ? root.list.errorMessage : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: Fonts.body
            font.pixelSize: 12
            color: AppThemes.current.bodyMedium
        }
        IconButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "refresh"
            tooltip: "Retry"
            onClicked: root.list.fetchMore()
        }
    }
}
