import QtQuick
import Zentri

// A row of one category of movies or series; "See all" opens the category's grid.
TitleRow {
    id: root
    property int kind: TitleKind.Movie
    required property int category

    list: TitleList { kind: root.kind; category: root.category }
    card: Component {
        PosterCard { width: 190; height: 300 }
    }
    onSeeAll: Navigator.pushNamed(root.kind === TitleKind.Series ? "/series-category" : "/movie-category",
                                  { title: root.title, category: root.category })
}
