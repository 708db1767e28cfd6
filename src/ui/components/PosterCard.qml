pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One movie or series as a card: the poster with its badges, then the title and year.
// The card kinds set the look; a tap opens the title's detail screen; a right click, the menu
// key or Shift+F10 opens its menu (TitleContextMenu).
Item {
    id: root
    required property titleView title
    // Poster 1.4 × its width (rows) or filling the cell above the title (grids).
    property bool fixedPosterRatio: true
    // Raised cards sit on a card-coloured panel with a shadow; the poster's lower corners are square.
    property bool raised: false
    // "always" shows "N/A" without a rating, "present" only a rating the title has, "none" no badge.
    property string ratingMode: "always"
    property string ratingIcon: "star"
    property bool showHq: true
    property real badgeTextSize: 12
    property real hqOffsetBeside4K: 42
    property real titleSize: 15
    property int titleWeight: Font.DemiBold
    property int titleAlignment: Text.AlignHCenter
    property int titleLines: 1
    property string fallbackIcon: root.title.isSeries ? "error" : "broken_image"
    // The colour behind the card, painted into the rounded corners.
    property color backdrop: AppThemes.current.background
    // A card on a title screen opens its title in place of that screen instead of stacking.
    property bool replacesCurrent: false

    // A recently watched title's menu offers only Open and the card's own step.
    property bool recent: false
    // The card's own step, taken by a long press and offered in the menu under this text
    // (none when empty): secondaryActivated.
    property string secondaryText: ""
    property string secondaryIcon: ""

    signal secondaryActivated()

    readonly property bool isSeries: root.title.isSeries
    readonly property string titleText: root.title.name + " (" + root.title.year + ")"
    readonly property bool showsHq: !root.isSeries && root.showHq && root.title.hasHq
    readonly property bool hasSeason: root.title.seasonLabel.length > 0

    // Opens the title's detail screen (the navigator reports a screen it cannot build).
    function open(): void {
        Navigator.openTitle(root.title, root.replacesCurrent);
    }

    // The title always has room for all its lines, so that a short title and a long one leave
    // posters of the same height side by side in a grid.
    readonly property real titleAreaHeight: Math.ceil(titleMetrics.lineSpacing * root.titleLines)
    FontMetrics {
        id: titleMetrics
        font: titleLine.font
    }

    implicitWidth: 190
    implicitHeight: root.fixedPosterRatio ? 4 + poster.height + 8 + root.titleAreaHeight + 4 : 300

    // Raised panel and its shadow.
    Rectangle {
        visible: root.raised
        anchors.fill: panel
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 12
        color: Qt.rgba(0, 0, 0, AppThemes.current.dark ? 0.5 : 0.12)
    }
    Rectangle {
        id: panel
        anchors.fill: parent
        anchors.margins: 4
        radius: 12
        color: root.raised ? AppThemes.current.card : "transparent"
    }

    NetworkImage {
        id: poster
        objectName: "cardPoster"
        x: 4
        y: 4
        width: root.width - 8
        height: root.fixedPosterRatio ? width * 1.4 : Math.max(0, root.height - 16 - root.titleAreaHeight - (root.raised ? 8 : 0))
        source: root.title.poster
        fallbackIcon: root.fallbackIcon
        radius: 12
    }
    // Rounds the poster (or the raised panel) by painting the backdrop into its corners.
    Rectangle {
        readonly property Item shape: root.raised ? panel : poster
        x: shape.x - 4
        y: shape.y - 4
        width: shape.width + 8
        height: shape.height + 8
        radius: 16
        color: "transparent"
        border.width: 4
        border.color: root.backdrop
    }

    TitleBadge {
        objectName: "ratingBadge"
        visible: !root.isSeries && (root.ratingMode === "always" || (root.ratingMode === "present" && root.title.rating.length > 0))
        anchors.top: poster.top
        anchors.right: poster.right
        anchors.margins: 8
        fill: "black"
        fillOpacity: 0.7
        iconName: root.ratingIcon
        iconColor: root.ratingIcon === "star" && root.ratingMode === "present" ? "white" : "#FFA000"
        text: root.title.rating.length > 0 ? root.title.rating : "N/A"
        textSize: root.badgeTextSize
    }
    TitleBadge {
        objectName: "fourKBadge"
        visible: root.title.fourK
        anchors.top: poster.top
        anchors.left: poster.left
        anchors.margins: 8
        fill: "#F44336"
        fillOpacity: 0.9
        text: "4K"
        textSize: root.badgeTextSize
    }
    TitleBadge {
        objectName: "hqBadge"
        visible: root.showsHq
        anchors.top: poster.top
        anchors.topMargin: 8
        anchors.left: poster.left
        anchors.leftMargin: root.title.fourK ? root.hqOffsetBeside4K : 8
        fill: "#2196F3"
        fillOpacity: 0.9
        text: "HQ"
        textSize: root.badgeTextSize
    }
    TitleBadge {
        objectName: "seasonBadge"
        visible: root.hasSeason
        anchors.top: poster.top
        anchors.right: poster.right
        anchors.margins: 8
        fill: root.hasSeason ? TitleLabels.getSeasonColor(root.title.seasonLabel) : "transparent"
        text: root.title.seasonLabel
        textSize: root.badgeTextSize
    }

    Text {
        id: titleLine
        objectName: "cardTitle"
        anchors.top: poster.bottom
        anchors.topMargin: 8
        anchors.left: poster.left
        anchors.right: poster.right
        anchors.leftMargin: root.raised ? 8 : 0
        anchors.rightMargin: root.raised ? 8 : 0
        text: root.titleText
        textFormat: Text.PlainText
        horizontalAlignment: root.titleAlignment
        elide: Text.ElideRight
        wrapMode: root.titleLines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: root.titleLines
        font.family: Fonts.title
        font.pixelSize: root.titleSize
        font.weight: root.titleWeight
        color: AppThemes.current.bodyLarge
    }

    // Pressed and hovered veil in place of a ripple, clipped to the card's corners.
    Rectangle {
        anchors.fill: panel
        radius: 12
        color: AppThemes.current.textOnSurface
        opacity: tap.pressed ? 0.12 : hover.hovered ? 0.04 : 0
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        objectName: "cardTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.open()
        onLongPressed: root.secondaryActivated()
    }
    ContextMenuHost {
        id: menuHost
        menu: Component {
            TitleContextMenu {
                info: root.title
                replacesCurrent: root.replacesCurrent
                recent: root.recent
                extraText: root.secondaryText
                extraIcon: root.secondaryIcon
                onExtraTriggered: root.secondaryActivated()
            }
        }
    }
    readonly property alias menu: menuHost

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.titleText
    Keys.onPressed: event => {
        if (menuHost.takeKey(event))
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.open();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 15 }
}
