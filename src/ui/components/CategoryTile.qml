import QtQuick
import Zentri

// One hub tile: a 44 × 44 icon over its label (two lines at most); a tap runs its action.
Item {
    id: root
    required property string iconAsset
    required property string title
    signal activated()

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: AppThemes.current.textOnSurface
        opacity: tap.pressed ? 0.12 : hover.hovered ? 0.05 : 0
    }
    Column {
        anchors.top: parent.top
        anchors.topMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 8
        spacing: 8
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            source: root.iconAsset
            sourceSize.width: 88
            sourceSize.height: 88
            smooth: true
            mipmap: true
        }
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Fonts.title
            font.pixelSize: 13
            color: AppThemes.current.bodyLarge
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: root.activated()
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.activated();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 17 }
}
