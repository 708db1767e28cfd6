import QtQuick
import Zentri

// Finds movies by part of their name.
TitleSearchScreen {
    objectName: "movieSearchScreen"
    screenTitle: "Search Movies"
    hint: "ဇာတ်ကားနာမည်ရေးပါ ..."
    emptyText: "No movies found."
    list: TitleSearchList {}
}
