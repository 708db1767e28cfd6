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
            // The grid hands its cell size to the card through the attached view (typed as any view).
            // qmllint disable type
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            // qmllint enable type
            CategoryGridMovieCard {
                anchors.fill: parent
                anchors.margins: 2
                record: cell.record
                // The card is made by the grid, outside this file's scope; on Qt 6.4 a bound
                // component cannot be handed to another file's view, so the id is reached freely.
                // qmllint disable unqualified
                onSecondaryActivated: root.showOscarInfo(cell.record)
                // qmllint enable unqualified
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
