import QtQuick
import Zentri

// An actor found by name: a round photo and the name; a tap opens the actor's titles.
Item {
    id: root
    required property string name
    required property string photo
    // The colour behind the row, painted into the photo's corners.
    property color backdrop: AppThemes.current.background

    implicitHeight: 70 + 16

    ActorPhoto {
        id: avatar
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 70
        height: 70
        radius: 35
        source: root.photo
    }
    Rectangle {
        anchors.centerIn: avatar
        // Reaches 7 px past the row: within the neighbours' margin, clear of their photos.
        width: 100
        height: 100
        radius: 50
        color: "transparent"
        border.width: 15
        border.color: root.backdrop
    }
    Text {
        anchors.left: avatar.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Fonts.body
        font.pixelSize: AppThemes.textSubtitle
        color: AppThemes.current.bodyLarge
    }
    Rectangle {
        anchors.fill: parent
        color: AppThemes.current.textOnSurface
        opacity: tap.pressed ? 0.12 : hover.hovered ? 0.04 : 0
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        objectName: "actorTap"
        onTapped: Navigator.pushNamed("/actor-movies", root.name)
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            Navigator.pushNamed("/actor-movies", root.name);
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 12 }
}
