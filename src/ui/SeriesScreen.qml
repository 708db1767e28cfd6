import QtQuick
import Zentri

// Every series row, in order, each opening its category grid.
BrowseScreen {
    objectName: "seriesScreen"
    screenTitle: "Series"
    searchRoute: "/series-search"
    bottomSpace: 50
    sections: [
        Component { PaginatedHorizontalSeriesList { title: "Recently Added"; category: SeriesCategory.All } },
        Component { PaginatedHorizontalSeriesList { title: "New Episodes"; category: SeriesCategory.NewEpisodes } },
        Component { PaginatedHorizontalSeriesList { title: "Ongoing Series"; category: SeriesCategory.Ongoing } },
        Component { RecentSeriesHorizontalList {} },
        Component { FavoriteSeriesHorizontalList {} },
        Component { PaginatedHorizontalSeriesList { title: "New Seasons"; category: SeriesCategory.NewSeason } },
        Component { PaginatedHorizontalSeriesList { title: "Korean Series"; category: SeriesCategory.Korea } },
        Component { PaginatedHorizontalSeriesList { title: "English Series"; category: SeriesCategory.English } },
        Component { PaginatedHorizontalSeriesList { title: "Chinese Series"; category: SeriesCategory.Chinese } },
        Component { PaginatedHorizontalSeriesList { title: "India Series"; category: SeriesCategory.India } },
        Component { PaginatedHorizontalSeriesList { title: "Thai Series"; category: SeriesCategory.Thai } },
        Component { PaginatedHorizontalSeriesList { title: "Action Series"; category: SeriesCategory.Action } },
        Component { PaginatedHorizontalSeriesList { title: "Comedy Series"; category: SeriesCategory.Comedy } },
        Component { PaginatedHorizontalSeriesList { title: "Drama Series"; category: SeriesCategory.Drama } },
        Component { PaginatedHorizontalSeriesList { title: "Crime Series"; category: SeriesCategory.Crime } },
        Component { PaginatedHorizontalSeriesList { title: "Horror Series"; category: SeriesCategory.Horror } },
        Component { PaginatedHorizontalSeriesList { title: "Fantasy Series"; category: SeriesCategory.Fantasy } },
        Component { PaginatedHorizontalSeriesList { title: "Anime"; category: SeriesCategory.Anime } }
    ]
}
