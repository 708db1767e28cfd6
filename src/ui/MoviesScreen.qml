import QtQuick
import Zentri

// Every movie row, in order, each opening its category grid.
BrowseScreen {
    objectName: "moviesScreen"
    screenTitle: "Movies"
    searchRoute: "/movies-search"
    bottomSpace: 20
    sections: [
        Component { PaginatedHorizontalList { title: "Recently Added"; category: MovieCategory.All } },
        Component { RecentHorizontalList {} },
        Component { FavoriteHorizontalList {} },
        Component { PaginatedHorizontalList { title: "4K Movies"; category: MovieCategory.FourK } },
        Component { PaginatedHorizontalList { title: "Surround Sound Movies"; category: MovieCategory.Noaac } },
        Component { PaginatedHorizontalList { title: "HQ Movies"; category: MovieCategory.Hq } },
        Component { PaginatedHorizontalList { title: "Recommended"; category: MovieCategory.Recommend } },
        Component { PaginatedHorizontalList { title: "2025 Movies"; category: MovieCategory.Y2025 } },
        Component { PaginatedHorizontalList { title: "2024 Movies"; category: MovieCategory.Y2024 } },
        Component { PaginatedHorizontalList { title: "English Movies"; category: MovieCategory.English } },
        Component { PaginatedHorizontalList { title: "Korea Movies"; category: MovieCategory.Korea } },
        Component { PaginatedHorizontalList { title: "India Movies"; category: MovieCategory.India } },
        Component { PaginatedHorizontalList { title: "Chinese Movies"; category: MovieCategory.China } },
        Component { PaginatedHorizontalList { title: "Thai Movies"; category: MovieCategory.Thai } },
        Component { PaginatedHorizontalList { title: "Japan Movies"; category: MovieCategory.Japan } },
        Component { PaginatedHorizontalList { title: "Indonesia Movies"; category: MovieCategory.Indo } },
        Component { PaginatedHorizontalList { title: "Malaysia Movies"; category: MovieCategory.Malay } },
        Component { PaginatedHorizontalList { title: "Philippines Movies"; category: MovieCategory.Philippines } },
        Component { PaginatedHorizontalList { title: "Action & Adventure"; category: MovieCategory.Action } },
        Component { PaginatedHorizontalList { title: "Crime & Mystery"; category: MovieCategory.Crime } },
        Component { PaginatedHorizontalList { title: "Comedy & Romance"; category: MovieCategory.Comedy } },
        Component { PaginatedHorizontalList { title: "Animation"; category: MovieCategory.Animation } },
        Component { PaginatedHorizontalList { title: "Sci-fi & Fantasy"; category: MovieCategory.Fantasy } },
        Component { PaginatedHorizontalList { title: "Horror & Thriller"; category: MovieCategory.Horror } }
    ]
}
