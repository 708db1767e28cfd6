import QtQuick
import Zentri

// The signed-in user's recently watched movies. Signed out, it takes no space and holds no
// list. A long press or a right click on a card asks whether to take it off the list.
FavoriteRow {
    id: root
    objectName: "recentMoviesRow"
    title: "Recently Watched"
    failureTitle: "Could not load Recently Watched"
    list: RecentMovieList { id: recent }
    // Cards are created by the row's view; they reach the dialog by its id.
    // qmllint disable unqualified
    card: Component {
        HorizontalMovieCard {
            width: 190
            height: 300
            onSecondaryActivated: removal.ask(record.id, record.movietitle)
        }
    }
    // qmllint enable unqualified

    RecentRemovalDialog {
        id: removal
        listName: "Recent Movies List"
        onConfirmed: id => recent.removeMovie(id)
    }
}
