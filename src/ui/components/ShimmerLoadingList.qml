pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The shape of a title row while its first page loads: a header bar over five cards.
Column {
    id: root
    property real rowHeight: 300
    property real cardWidth: 190
    property real titleHeight: 18

    spacing: 8

    Shimmer {
        x: 4
        width: 150
        height: root.titleHeight
        radiusValue: 4
    }
    Item {
        width: parent ? parent.width : 5 * root.cardWidth
        height: root.rowHeight
        clip: true
        Row {
            Repeater {
                model: 5
                Item {
                    width: root.cardWidth
                    height: root.rowHeight
                    Shimmer {
                        x: 4
                        y: 4
                        width: root.cardWidth - 8
                        height: width * 1.4
                        radiusValue: 12
                    }
                    Shimmer {
                        x: 4 + (root.cardWidth - 8) * 0.1
                        y: 4 + (root.cardWidth - 8) * 1.4 + 8
                        width: (root.cardWidth - 8) * 0.8
                        height: 16
                        radiusValue: 4
                    }
                }
            }
        }
    }
}
