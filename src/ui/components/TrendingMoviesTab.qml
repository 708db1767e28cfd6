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
            // The grid hands its cell size to the card through the attached view (typed as any view).
            // qmllint disable type
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            // qmllint enable type
        }
    }
}
