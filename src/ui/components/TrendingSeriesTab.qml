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
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
        }
    }
}
