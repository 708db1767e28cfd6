import QtQuick
import Zentri

// A series in an editor's collection.
TitleCard {
    isSeries: true
}
