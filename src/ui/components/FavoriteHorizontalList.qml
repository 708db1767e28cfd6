import QtQuick
import Zentri

// The signed-in user's favourite movies or series row. Signed out, it takes no space and holds
// no list.
FavoriteRow {
    id: root
    property int kind: TitleKind.Movie
    readonly property bool series: root.kind === TitleKind.Series

    objectName: root.series ? "favoriteSeriesRow" : "favoriteMoviesRow"
    title: root.series ? "My Favorite Series" : "My Favorite Movies"
    failureTitle: root.series ? "Could not load Favorite Series" : "Could not load Favorite Movies"
    list: FavoriteTitleList { kind: root.kind }
    card: Component {
        PosterCard { width: 190; height: 300 }
    }
}
