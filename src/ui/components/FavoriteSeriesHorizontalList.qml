import QtQuick
import Zentri

// The signed-in user's favourite series row. Signed out, it takes no space and holds no list.
FavoriteRow {
    objectName: "favoriteSeriesRow"
    title: "My Favorite Series"
    failureTitle: "Could not load Favorite Series"
    list: FavoriteSeriesList {}
    card: Component {
        HorizontalSeriesCard { width: 190; height: 300 }
    }
}
