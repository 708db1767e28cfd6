pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The menu of a movie or series card. Open; Watch and (a movie's) Download open the movie's
// detail screen and press its button there, so the quality, server and player choices are the
// ones that screen offers, with its busy marks; a series' Watch opens its detail, where its
// episodes are. The favourite entry shares the title's flag with its hearts and asks the
// service while the menu is open; signed out it is disabled and says why. A card may add one
// step of its own (`extraText`: a recent title's removal, a grid movie's Oscar information);
// a recently watched title offers only Open and that step. Titles carry no address of a web
// page of their own, so there is no link to copy.
ContextMenu {
    id: root
    objectName: "titleContextMenu"
    required property titleView info
    // A related title replaces the detail screen it is shown on.
    property bool replacesCurrent: false
    property bool recent: false
    property string extraText: ""
    property string extraIcon: ""
    signal extraTriggered()

    readonly property bool isSeries: root.info.isSeries
    readonly property bool offersFavorite: !root.recent && root.info.id > 0

    function startMovie(step: string): void {
        const argument = { movieId: root.info.id, start: step };
        if (root.replacesCurrent)
            Navigator.replaceCurrentNamed("/movie-detail", argument);
        else
            Navigator.pushNamed("/movie-detail", argument);
    }

    FavoriteStatus {
        id: favorite
        titleId: root.info.id
        series: root.isSeries
        // Kept while its toggle runs, so closing the menu does not drop the answer.
        active: root.offersFavorite && CurrentUser.signedIn && (root.visible || favorite.isLoading)
        onStatusChanged: {
            if (favorite.error.length > 0 && !favorite.isLoading) {
                Snackbars.show("Error", favorite.error, { position: "top" });
                favorite.clearError();
            }
        }
    }

    MenuEntry {
        objectName: "menuOpen"
        text: "Open"
        iconName: "open_in_new"
        onTriggered: Navigator.openTitle(root.info, root.replacesCurrent)
    }
    MenuEntry {
        objectName: "menuWatch"
        visible: !root.recent
        text: "Watch"
        iconName: "play_arrow"
        onTriggered: {
            if (root.isSeries)
                Navigator.openTitle(root.info, root.replacesCurrent);
            else
                root.startMovie("watch");
        }
    }
    MenuEntry {
        objectName: "menuDownload"
        visible: !root.recent && !root.isSeries
        text: "Download"
        iconName: "download"
        onTriggered: root.startMovie("download")
    }
    MenuEntry {
        objectName: "menuFavorite"
        visible: root.offersFavorite
        enabled: CurrentUser.signedIn && favorite.active && !favorite.isLoading
        text: favorite.isFavorite ? "Remove from Favorites" : "Add to Favorites"
        iconName: favorite.isFavorite ? "favorite" : "favorite_border"
        reason: CurrentUser.signedIn ? "" : "Please log in to add favorites."
        onTriggered: favorite.toggle()
    }
    MenuEntry {
        objectName: "menuExtra"
        visible: root.extraText.length > 0
        text: root.extraText
        iconName: root.extraIcon
        onTriggered: root.extraTriggered()
    }
}
