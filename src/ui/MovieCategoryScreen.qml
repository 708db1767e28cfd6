import QtQuick
import Zentri

// The grid of one movie category. A long press or a right click on a card shows why the
// movie is an Oscar title, when it says so.
TitleGridScreen {
    id: root
    objectName: "movieCategoryScreen"
    required property int category

    list: MovieList { category: root.category }
    cellRatio: 0.7
    emptyText: "No movies found in this category."
    card: Component {
        Item {
            id: cell
            required property var record
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            CategoryGridMovieCard {
                anchors.fill: parent
                anchors.margins: 2
                record: cell.record
                onSecondaryActivated: root.showOscarInfo(cell.record)
            }
        }
    }

    function showOscarInfo(record: var): void {
        const reason = record && typeof record.oscar_reason === "string" ? record.oscar_reason : "";
        if (reason.length === 0)
            return;
        oscarDialog.reason = reason;
        oscarDialog.open();
    }

    OscarInfoDialog { id: oscarDialog }
}
