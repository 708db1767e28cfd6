import QtQuick
import Zentri

// The most watched series of today, this week and this month.
TrendingScreen {
    objectName: "trendingSeriesScreen"
    title: "Trending Series"
    tabs: [
        Component { TrendingSeriesTab { category: SeriesCategory.PopularToday } },
        Component { TrendingSeriesTab { category: SeriesCategory.PopularWeekly } },
        Component { TrendingSeriesTab { category: SeriesCategory.PopularMonthly } }
    ]
}
