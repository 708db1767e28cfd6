pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The small "This device" pill under the name of the computer in use, in both device views.
Rectangle {
    objectName: "thisDeviceMark"
    implicitWidth: markText.implicitWidth + 12
    implicitHeight: markText.implicitHeight + 4
    radius: height / 2
    color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 0.15)
    Text {
        id: markText
        anchors.centerIn: parent
        text: "This device"
        font.family: Fonts.title
        font.pixelSize: AppThemes.textCaption
        font.bold: true
        color: AppThemes.current.primary
    }
}
