import QtQuick
import Zentri

// Every series row, in order, each opening its category grid.
BrowseScreen {
    objectName: "seriesScreen"
    screenTitle: "Series"
    searchRoute: "/series-search"
    bottomSpace: 50
    sections: [
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Recently Added"; category: SeriesCategory.All } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "New Episodes"; category: SeriesCategory.NewEpisodes } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Ongoing Series"; category: SeriesCategory.Ongoing } },
        Component { RecentHorizontalList { kind: TitleKind.Series } },
        Component { FavoriteHorizontalList { kind: TitleKind.Series } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "New Seasons"; category: SeriesCategory.NewSeason } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Korean Series"; category: SeriesCategory.Korea } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "English Series"; category: SeriesCategory.English } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Chinese Series"; category: SeriesCategory.Chinese } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "India Series"; category: SeriesCategory.India } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Thai Series"; category: SeriesCategory.Thai } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Action Series"; category: SeriesCategory.Action } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Comedy Series"; category: SeriesCategory.Comedy } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Drama Series"; category: SeriesCategory.Drama } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Crime Series"; category: SeriesCategory.Crime } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Horror Series"; category: SeriesCategory.Horror } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Fantasy Series"; category: SeriesCategory.Fantasy } },
        Component { PaginatedHorizontalList { kind: TitleKind.Series; title: "Anime"; category: SeriesCategory.Anime } }
    ]
}
