pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A choice among the player's audio or subtitle tracks, or speeds (values with an id and a title); "Off"
// first when the kind may be turned off. Opens above the button that asks for it and keeps a gap
// to the window's edges.
Menu {
    id: root
    property var tracks: []
    property int current: 0
    property bool allowOff: false
    signal chosen(int id)

    margins: AppThemes.spacingSmall
    // Declared inside its button: right-aligned with it, just above it.
    x: parent ? parent.width - width : 0
    y: -height - AppThemes.spacingSmall

    Instantiator {
        model: (root.allowOff ? [{ id: 0, title: "Off" }] : []).concat(Array.from(root.tracks))
        delegate: MenuItem {
            required property var modelData
            text: modelData.title
            checkable: true
            checked: modelData.id === root.current
            onTriggered: root.chosen(modelData.id)
        }
        onObjectAdded: (index, object) => root.insertItem(index, object)
        onObjectRemoved: (index, object) => root.removeItem(object)
    }
}
