pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The player screens' transparent top bar: white back arrow, white title, actions. Over the
// picture (full screen) it gets a shade so that it stays readable.
ToolBar {
    id: root
    property string title: ""
    property bool overVideo: false
    default property alias actions: actionRow.data
    // Where a screen puts its own actions when it cannot declare them inside the bar.
    readonly property alias actionArea: actionRow
    signal back()
    // The pointer is over the bar: keeps it (and the controls) shown.
    signal activity()

    background: Rectangle {
        visible: root.overVideo
        gradient: Gradient {
            GradientStop { position: 0; color: AppThemes.videoControlsShade }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    HoverHandler {
        onPointChanged: if (root.overVideo) root.activity()
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        IconButton {
            objectName: "playerBackButton"
            iconName: "arrow_back"
            iconColor: AppThemes.onVideo
            tooltip: "Back"
            onClicked: root.back()
        }
        Label {
            objectName: "playerTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: AppThemes.onVideo
            font.family: Fonts.title
            font.pixelSize: AppThemes.textLabel
            elide: Text.ElideRight
        }
        RowLayout { id: actionRow }
    }
}
