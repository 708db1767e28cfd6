import QtQuick
import Zentri

// The most watched series of today, this week and this month.
TrendingScreen {
    objectName: "trendingSeriesScreen"
    title: "Trending Series"
    tabs: [
        Component { TrendingTab { kind: TitleKind.Series; category: SeriesCategory.PopularToday } },
        Component { TrendingTab { kind: TitleKind.Series; category: SeriesCategory.PopularWeekly } },
        Component { TrendingTab { kind: TitleKind.Series; category: SeriesCategory.PopularMonthly } }
    ]
}
