pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A password field with an eye button that shows or hides the text; the crossed-out eye
// shows while the text is hidden.
AppTextField {
    id: root
    property bool revealed: false
    signal toggled()

    placeholderText: "********"
    echoMode: root.revealed ? TextInput.Normal : TextInput.Password
    // The platform's mask (a large black circle) comes from a fallback font twice the text's
    // height; the bullet is drawn at the size of the letters.
    passwordCharacter: "\u2022"
    trailing: IconButton {
        objectName: root.objectName + "Toggle"
        anchors.right: parent ? parent.right : undefined
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        iconName: root.revealed ? "visibility" : "visibility_off"
        iconSize: 20
        tooltip: root.revealed ? "Hide password" : "Show password"
        onClicked: root.toggled()
    }
}
