import QtQuick
import Zentri

// The most watched movies of today, this week and this month.
TrendingScreen {
    objectName: "trendingMoviesScreen"
    title: "Trending Movies"
    tabs: [
        Component { TrendingMoviesTab { category: MovieCategory.PopularToday } },
        Component { TrendingMoviesTab { category: MovieCategory.PopularWeekly } },
        Component { TrendingMoviesTab { category: MovieCategory.PopularMonthly } }
    ]
}
