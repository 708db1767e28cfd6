import QtQuick
import QtQuick.Controls
import Zentri

// The transparent top bar of the catalogue screens: back button, a centred title (or any
// centred content), trailing actions.
ToolBar {
    id: root
    property string title: ""
    property bool showBack: Navigator.depth > 1
    default property alias actions: actionRow.data
    property alias centre: centreSlot.data

    background: Item {}
    implicitHeight: 56

    IconButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showBack
        iconName: "arrow_back"
        tooltip: "Back"
        onClicked: Navigator.pop()
    }
    Item {
        id: centreSlot
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
        visible: children.length > 0
    }
    Label {
        objectName: "topBarTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * Math.max(actionRow.width, 56) - 16)
        visible: centreSlot.children.length === 0
        text: root.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.family: Fonts.title
        font.bold: true
        font.pixelSize: AppThemes.topBarTitleSize
        color: AppThemes.current.topBarTitle
        elide: Text.ElideRight
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
}
