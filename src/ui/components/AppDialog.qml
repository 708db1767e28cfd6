pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A decision dialog that only its own buttons close: no outside tap, no Escape.
Dialog {
    id: root
    property string message: ""

    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 64 : 480, 480)
    font.family: Fonts.body
    // Inherited by its buttons: texts show exactly as written.
    font.capitalization: Font.MixedCase

    Overlay.modal: Rectangle {
        color: AppThemes.current.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    contentItem: Label {
        objectName: "dialogMessage"
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Fonts.body
        color: AppThemes.current.bodyLarge
    }
}
