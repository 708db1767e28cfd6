pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One channel: its 16:9 poster under a light veil with a play sign, its name below.
Item {
    id: root
    required property var channel
    property bool removable: false

    signal play(var channel)
    signal removeRequested(var channel)

    width: 250
    height: 210

    Item {
        id: posterBox
        width: root.width
        height: root.width * 9 / 16
        NetworkImage {
            anchors.fill: parent
            radius: 12
            source: root.channel.poster
            fallbackIcon: "error"
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.2)
            AppIcon {
                anchors.centerIn: parent
                name: "play_circle"
                size: 52
                color: AppThemes.onVeil
            }
        }
    }
    PlainLabel {
        objectName: "channelName"
        anchors.top: posterBox.bottom
        anchors.topMargin: AppThemes.spacingSmall
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.channel.channelname
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Fonts.title
        font.weight: Font.DemiBold
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyLarge
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.play(root.channel)
        onPressAndHold: if (root.removable) root.removeRequested(root.channel)
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.channel.channelname
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.play(root.channel);
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 12 }
}
