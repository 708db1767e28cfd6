import QtQuick
import QtQuick.Controls
import Zentri

// The first screen: the application mark while start-up work runs.
Page {
    id: root
    objectName: "splashScreen"
    background: Rectangle { color: AppThemes.current.background }

    Column {
        anchors.centerIn: parent
        spacing: 24
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/icons/zentriicon.png"
            width: 160
            height: 160
            sourceSize: Qt.size(320, 320)
            fillMode: Image.PreserveAspectFit
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Zentri Movie"
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: 28
            color: AppThemes.current.bodyLarge
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
        }
    }
}
