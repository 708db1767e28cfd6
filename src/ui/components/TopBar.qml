import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The transparent top bar: optional back button, Poppins 20 bold title, trailing actions.
ToolBar {
    id: root
    property string title: ""
    property bool showBack: Navigator.depth > 1
    default property alias actions: actionRow.data

    background: Item {}
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        IconButton {
            objectName: "backButton"
            visible: root.showBack
            iconName: "arrow_back"
            tooltip: "Back"
            onClicked: Navigator.pop()
        }
        Label {
            objectName: "topBarTitle"
            Layout.fillWidth: true
            Layout.leftMargin: root.showBack ? 0 : 12
            text: root.title
            textFormat: Text.PlainText
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.topBarTitleSize
            color: AppThemes.current.topBarTitle
            elide: Text.ElideRight
        }
        RowLayout { id: actionRow }
    }
}
