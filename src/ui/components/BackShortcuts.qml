pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Back by keyboard and mouse for the screen it sits in: Esc, Alt+Left and the mouse's back
// button pop the screen while it is the one on top. Open sheets and dialogs take Esc first;
// while the user types in a field, Esc only leaves the field (a second Esc goes back).
Item {
    id: root
    property bool active: true

    anchors.fill: parent
    z: -1

    Shortcut {
        sequence: "Alt+Left"
        enabled: root.active
        onActivated: Navigator.pop()
    }
    Shortcut {
        objectName: "escapeShortcut"
        sequence: "Esc"
        enabled: root.active
        onActivated: {
            const typing = root.Window.activeFocusItem;
            if (typing instanceof TextInput)
                typing.focus = false;
            else
                Navigator.pop();
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.active
        acceptedButtons: Qt.BackButton
        onClicked: Navigator.pop()
    }
}
