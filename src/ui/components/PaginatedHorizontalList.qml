import QtQuick
import Zentri

// A movie row of one category; "See all" opens the category's grid.
TitleRow {
    id: root
    required property int category

    list: MovieList { category: root.category }
    card: Component {
        HorizontalMovieCard { width: 190; height: 300 }
    }
    onSeeAll: Navigator.pushScreen("MovieCategoryScreen", { title: root.title, category: root.category })
}
