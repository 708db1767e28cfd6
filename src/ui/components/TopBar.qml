pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The transparent top bar: optional back button, Poppins 20 bold title, trailing actions.
// A centred title stays centred in the bar whether or not the back button shows.
ToolBar {
    id: root
    property string title: ""
    property bool showBack: Navigator.depth > 1
    property bool centredTitle: false
    default property alias actions: actionRow.data

    background: Item {}
    RowLayout {
        id: bar
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        IconButton {
            id: backButton
            objectName: "backButton"
            visible: root.showBack
            iconName: "arrow_back"
            tooltip: "Back"
            onClicked: Navigator.pop()
        }
        Label {
            objectName: "topBarTitle"
            Layout.fillWidth: true
            Layout.leftMargin: root.showBack || root.centredTitle ? 0 : 12
            horizontalAlignment: root.centredTitle ? Text.AlignHCenter : Text.AlignLeft
            text: root.title
            textFormat: Text.PlainText
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.topBarTitleSize
            color: AppThemes.current.topBarTitle
            elide: Text.ElideRight
        }
        RowLayout { id: actionRow }
        // Balances the back button so that a centred title sits in the middle of the bar.
        Item {
            visible: root.centredTitle && root.showBack
            Layout.preferredWidth: Math.max(0, backButton.implicitWidth + bar.anchors.leftMargin - bar.anchors.rightMargin
                                               - actionRow.implicitWidth - bar.spacing)
        }
    }
}
