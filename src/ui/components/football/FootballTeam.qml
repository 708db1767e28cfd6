pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One club on a football card: its round logo and its name under it.
Column {
    id: root
    property string name: ""
    property url logo
    property int nameLines: 1
    property real logoMargin: 0

    spacing: 6

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 60
        height: 60
        radius: 30
        color: AppThemes.current.card
        border.width: 1
        border.color: AppThemes.current.cardShadow
        NetworkImage {
            anchors.centerIn: parent
            width: 50 - 2 * root.logoMargin
            height: width
            radius: width / 2
            source: root.logo
            fallbackIcon: "shield"
        }
    }
    PlainLabel {
        objectName: "teamName"
        width: root.width
        height: 40
        text: root.name
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.Wrap
        maximumLineCount: root.nameLines
        elide: Text.ElideRight
        font.family: Fonts.title
        font.bold: true
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyLarge
    }
}
