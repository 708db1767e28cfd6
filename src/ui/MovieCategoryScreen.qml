import QtQuick
import Zentri

// The grid of one movie category. A long press or a right click on a card shows why the
// movie is an Oscar title, when it says so.
TitleGridScreen {
    id: root
    objectName: "movieCategoryScreen"
    required property int category

    list: TitleList { category: root.category }
    cellRatio: 0.7
    emptyText: "No movies found in this category."
    card: Component {
        Item {
            id: cell
            required property titleView title
            // The grid hands its cell size to the card through the attached view (typed as any view).
            // qmllint disable type
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            // qmllint enable type
            CategoryGridCard {
                anchors.fill: parent
                anchors.margins: 2
                title: cell.title
                // The card is made by the grid, outside this file's scope; on Qt 6.4 a bound
                // component cannot be handed to another file's view, so the id is reached freely.
                // qmllint disable unqualified
                onSecondaryActivated: root.showOscarInfo(cell.title.oscarReason)
                // qmllint enable unqualified
            }
        }
    }

    function showOscarInfo(reason: string): void {
        if (reason.length === 0)
            return;
        oscarDialog.reason = reason;
        oscarDialog.open();
    }

    OscarInfoDialog { id: oscarDialog }
}
