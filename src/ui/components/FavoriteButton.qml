pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The heart of one title: filled red while it is a favourite, outlined otherwise, a small
// spinner while the service is asked. A tap toggles it; taps while busy are ignored. Every
// button of one title shares one flag (FavoriteStatus), so all of them change together.
// A movie's failures are announced once as the top snackbar "Error"; a series' are not.
//   FavoriteButton { titleId: movie.id }                      // icon only, tooltip "Favorite"
//   FavoriteButton { titleId: movie.id; labelled: true }      // icon over the label "Favorite"
ToolButton {
    id: root
    required property double titleId
    property bool series: false
    property bool labelled: false
    property bool announceErrors: !root.series
    property real iconSize: 24
    property color iconColor: AppThemes.current.topBarIcon
    readonly property alias isFavorite: status.isFavorite
    readonly property alias busy: status.isLoading

    objectName: "favoriteButton"
    Accessible.name: root.isFavorite ? "Remove from Favorites" : "Add to Favorites"
    enabled: root.titleId > 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    onClicked: {
        if (!status.isLoading)
            status.toggle();
    }

    FavoriteStatus {
        id: status
        titleId: root.titleId
        series: root.series
        onStatusChanged: {
            if (root.announceErrors && status.error.length > 0 && !status.isLoading) {
                Snackbars.show("Error", status.error, { position: "top" });
                status.clearError();
            }
        }
    }

    contentItem: Column {
        spacing: 2
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.iconSize
            height: root.iconSize
            AppIcon {
                objectName: "favoriteIcon"
                anchors.centerIn: parent
                visible: !status.isLoading
                name: status.isFavorite ? "favorite" : "favorite_border"
                size: root.iconSize
                color: status.isFavorite ? AppThemes.favoriteHeart : root.iconColor
            }
            BusyIndicator {
                objectName: "favoriteBusy"
                anchors.centerIn: parent
                width: root.iconSize
                height: root.iconSize
                // Hidden, not just stopped: Qt's Material spinner keeps drawing frames while visible.
                visible: status.isLoading
                running: visible
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.labelled
            text: "Favorite"
            font.family: Fonts.title
            font.pixelSize: AppThemes.textSmall
            color: AppThemes.current.bodyLarge
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: !root.labelled && root.hovered
    ToolTip.text: "Favorite"
    ToolTip.delay: 500

    FocusMark { shown: root.visualFocus }
}
