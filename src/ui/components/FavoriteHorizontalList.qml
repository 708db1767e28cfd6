import QtQuick
import Zentri

// The signed-in user's favourite movies row. Signed out, it takes no space and holds no list.
FavoriteRow {
    objectName: "favoriteMoviesRow"
    title: "My Favorite Movies"
    failureTitle: "Could not load Favorite Movies"
    list: FavoriteMovieList {}
    card: Component {
        HorizontalMovieCard { width: 190; height: 300 }
    }
}
