import QtQuick
import Zentri

// Finds series by part of their name.
TitleSearchScreen {
    objectName: "seriesSearchScreen"
    screenTitle: "Search Series"
    hint: "ဇာတ်လမ်းတွဲနာမည်ရေးပါ ..."
    emptyText: "No series found."
    list: TitleSearchList { kind: TitleKind.Series }
}
