import QtQuick
import Zentri

// The signed-in user's recently watched movies or series. Signed out, it takes no space and
// holds no list. A long press on a card, or "ဖြတ်မည်" in its menu, asks whether to take it
// off the list.
FavoriteRow {
    id: root
    property int kind: TitleKind.Movie

    objectName: root.kind === TitleKind.Series ? "recentSeriesRow" : "recentMoviesRow"
    title: "Recently Watched"
    failureTitle: "Could not load Recently Watched"
    list: RecentTitleList { id: recent; kind: root.kind }
    // Cards are created by the row's view; they reach the dialog by its id.
    // qmllint disable unqualified
    card: Component {
        PosterCard {
            id: recentCard
            width: 190
            height: 300
            recent: true
            secondaryText: "ဖြတ်မည်"
            secondaryIcon: "delete"
            onSecondaryActivated: removal.ask(recentCard.title.id, recentCard.title.name)
        }
    }
    // qmllint enable unqualified

    RecentRemovalDialog {
        id: removal
        listName: root.kind === TitleKind.Series ? "Recent Series List" : "Recent Movies List"
        onConfirmed: id => recent.remove(id)
    }
}
