pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One title found by a search: a card the width of the list with a 120 × 120 poster (a movie's
// carries its rating, 4K and HQ badges), the title, the year and the quality or season; a tap
// opens the title; a right click, the menu key or Shift+F10 opens its menu.
Item {
    id: root
    required property titleView title
    readonly property bool isSeries: root.title.isSeries
    readonly property bool hasSeason: root.title.seasonLabel.length > 0

    implicitHeight: 120 + 16

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        radius: AppThemes.cornerRadius
        color: AppThemes.current.card
        clip: true

        NetworkImage {
            id: poster
            objectName: "resultPoster"
            width: 120
            height: 120
            fillMode: Image.Stretch
            source: root.title.poster
            fallbackIcon: root.isSeries ? "error" : "broken_image"
        }
        TitleBadge {
            visible: !root.isSeries
            anchors.top: poster.top
            anchors.right: poster.right
            anchors.margins: 6
            fill: "black"
            fillOpacity: 0.7
            iconName: "star"
            text: root.title.rating.length > 0 ? root.title.rating : "N/A"
        }
        TitleBadge {
            id: fourK
            visible: !root.isSeries && root.title.fourK
            anchors.top: poster.top
            anchors.left: poster.left
            anchors.margins: 6
            fill: "#F44336"
            fillOpacity: 0.9
            text: "4K"
        }
        TitleBadge {
            visible: !root.isSeries && root.title.hasHq
            anchors.top: fourK.visible ? fourK.bottom : poster.top
            anchors.left: poster.left
            anchors.margins: 6
            fill: "#2196F3"
            fillOpacity: 0.9
            text: "HQ"
        }

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 120 + 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Text {
                objectName: "resultTitle"
                width: parent.width
                text: root.title.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Fonts.title
                font.pixelSize: AppThemes.textLabel
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            Item { width: 1; height: 8 }
            Text {
                text: "Year: " + root.title.year
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            Item { width: 1; height: root.hasSeason ? 4 : 0 }
            Text {
                visible: root.hasSeason
                text: root.title.seasonLabel
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                font.bold: true
                color: root.hasSeason ? TitleLabels.getSeasonColor(root.title.seasonLabel) : "transparent"
            }
            Item { width: 1; height: 6 }
            Text {
                visible: !root.isSeries && root.title.quality.length > 0
                text: root.title.quality
                textFormat: Text.PlainText
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                font.bold: true
                color: TitleLabels.getColor(root.title.quality)
            }
            Text {
                visible: root.isSeries && root.title.genres.length > 0
                width: parent.width
                text: "Genres: " + root.title.genres
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyMedium
            }
        }

        Rectangle {
            anchors.fill: parent
            color: AppThemes.current.textOnSurface
            opacity: tap.pressed ? 0.12 : hover.hovered ? 0.04 : 0
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        objectName: "resultTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.open()
    }

    ContextMenuHost {
        id: menuHost
        menu: Component {
            TitleContextMenu { info: root.title }
        }
    }
    readonly property alias menu: menuHost

    function open(): void {
        Navigator.openTitle(root.title);
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.title.name + " (" + root.title.year + ")"
    Keys.onPressed: event => {
        if (menuHost.takeKey(event))
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.open();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 12 }
}
