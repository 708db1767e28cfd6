import QtQuick
import Zentri

// The signed-in user's favourite movies row. The list is let go while nobody is signed in.
FavoriteRow {
    objectName: "favoriteMoviesRow"
    title: "My Favorite Movies"
    failureTitle: "Could not load Favorite Movies"
    list: FavoriteMovieList { active: UserProvider.signedIn }
    card: Component {
        HorizontalMovieCard { width: 190; height: 300 }
    }
}
