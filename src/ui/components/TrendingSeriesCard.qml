import QtQuick
import Zentri

// A series in a trending grid: a rounded poster filling the cell above the title.
TitleCard {
    isSeries: true
    fixedPosterRatio: false
}
