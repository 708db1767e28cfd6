import QtQuick
import Zentri

// An actor in the popular grid: the photo filling the cell above the name; a tap opens the
// actor's titles.
Item {
    id: root
    required property string name
    required property string photo

    ActorPhoto {
        id: picture
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: label.top
        anchors.bottomMargin: 8
        source: root.photo
        radius: AppThemes.cornerRadius
    }
    // Rounds the photo by painting the page colour into its corners.
    Rectangle {
        x: picture.x - 4
        y: picture.y - 4
        width: picture.width + 8
        height: picture.height + 8
        radius: AppThemes.cornerRadius + 4
        color: "transparent"
        border.width: 4
        border.color: AppThemes.current.background
    }
    Text {
        id: label
        objectName: "actorName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2 * fontMetrics.lineSpacing + 4
        text: root.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Fonts.title
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyLarge
        FontMetrics {
            id: fontMetrics
            font: label.font
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler {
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
