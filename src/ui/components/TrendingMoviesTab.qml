import QtQuick
import Zentri

// One trending movie period.
TrendingTab {
    id: root
    required property int category

    list: MovieList { category: root.category }
    emptyText: "No trending movies found."
    card: Component {
        HorizontalMovieCard {
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
        }
    }
}
