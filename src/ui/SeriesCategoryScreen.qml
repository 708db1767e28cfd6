import QtQuick
import Zentri

// The grid of one series category.
TitleGridScreen {
    id: root
    objectName: "seriesCategoryScreen"
    required property int category

    list: TitleList { kind: TitleKind.Series; category: root.category }
    cellRatio: 0.65
    emptyText: "No series found in this category."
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
            }
        }
    }
}
