import QtQuick
import Zentri

// The signed-in user's favourite series row. The list is let go while nobody is signed in.
FavoriteRow {
    objectName: "favoriteSeriesRow"
    title: "My Favorite Series"
    failureTitle: "Could not load Favorite Series"
    list: FavoriteSeriesList { active: UserProvider.signedIn }
    card: Component {
        HorizontalSeriesCard { width: 190; height: 300 }
    }
}
