import QtQuick
import Zentri

// A series row of one category; "See all" opens the category's grid.
TitleRow {
    id: root
    required property int category

    list: SeriesList { category: root.category }
    card: Component {
        HorizontalSeriesCard { width: 190; height: 300 }
    }
    onSeeAll: Navigator.pushScreen("SeriesCategoryScreen", { title: root.title, category: root.category })
}
