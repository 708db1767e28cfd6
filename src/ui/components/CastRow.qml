pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The cast of a title from the movie database: round photos, names and roles; a tap opens
// the actor's titles.
Item {
    id: root
    required property TitleCast entry
    // The colour behind the row, painted into the photos' corners.
    property color backdrop: AppThemes.current.background

    implicitHeight: 210

    BusyIndicator {
        anchors.centerIn: parent
        running: root.entry.loading
        visible: running
    }
    PlainLabel {
        objectName: "castMessage"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: !root.entry.loading && text.length > 0
        text: root.entry.error.length > 0 ? "Could not load cast: " + root.entry.errorMessage
              : root.entry.hasValue && root.entry.people.length === 0 ? "No cast information found." : ""
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }
    ListView {
        id: castStrip
        objectName: "castList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        StripScroller { view: castStrip; arrowCentre: 54 }
        spacing: AppThemes.spacing
        clip: true
        model: root.entry.people
        delegate: Item {
            id: card
            required property castMember modelData
            width: 120
            height: ListView.view.height
            Rectangle {
                id: photoFrame
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                width: 100
                height: 100
                radius: 50
                color: AppThemes.current.avatarFill
                NetworkImage {
                    anchors.fill: parent
                    radius: 50
                    visible: card.modelData.photo.length > 0
                    source: card.modelData.photo
                    fallbackIcon: "person"
                }
                // Rounds the photo by painting the page colour over its corners.
                Rectangle {
                    anchors.centerIn: parent
                    width: 150
                    height: 150
                    radius: 75
                    color: "transparent"
                    border.width: 25
                    border.color: root.backdrop
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: card.modelData.photo.length === 0
                    name: "person"
                    size: 48
                    color: AppThemes.current.avatarIcon
                }
            }
            Column {
                anchors.top: photoFrame.bottom
                anchors.topMargin: 8
                width: parent.width
                spacing: 2
                PlainLabel {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: card.modelData.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Fonts.title
                    font.weight: Font.DemiBold
                    font.pixelSize: AppThemes.textSmall
                    color: AppThemes.current.bodyLarge
                }
                PlainLabel {
                    width: parent.width
                    visible: card.modelData.character.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: card.modelData.character
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textCaption
                    color: AppThemes.current.bodyMedium
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: Navigator.pushNamed("/actor-movies", card.modelData.name) }
            activeFocusOnTab: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    Navigator.pushNamed("/actor-movies", card.modelData.name);
                    event.accepted = true;
                }
            }
            FocusMark { shown: card.activeFocus; radius: 12 }
        }
    }
}
