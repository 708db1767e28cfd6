import QtQuick
import Zentri

// One trending series period.
TrendingTab {
    id: root
    required property int category

    list: SeriesList { category: root.category }
    emptyText: "No trending series found."
    card: Component {
        TrendingSeriesCard {
            // The grid hands its cell size to the card through the attached view (typed as any view).
            // qmllint disable type
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            // qmllint enable type
        }
    }
}
