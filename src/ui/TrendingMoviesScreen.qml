import QtQuick
import Zentri

// The most watched movies of today, this week and this month.
TrendingScreen {
    objectName: "trendingMoviesScreen"
    title: "Trending Movies"
    tabs: [
        Component { TrendingTab { category: MovieCategory.PopularToday } },
        Component { TrendingTab { category: MovieCategory.PopularWeekly } },
        Component { TrendingTab { category: MovieCategory.PopularMonthly } }
    ]
}
