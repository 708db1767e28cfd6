pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A choice among the player's audio or subtitle tracks ({id, title} maps); "Off" first
// when the kind may be turned off.
Menu {
    id: root
    property var tracks: []
    property int current: 0
    property bool allowOff: false
    signal chosen(int id)

    Instantiator {
        model: (root.allowOff ? [{ id: 0, title: "Off" }] : []).concat(root.tracks)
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
