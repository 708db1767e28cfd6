pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A decision dialog. One with a way out (`cancellable`: a Cancel or Close button) also closes
// by Esc and by a click outside, as declined (rejected()); one that asks for a decision closes
// only by its own buttons.
Dialog {
    id: root
    property string message: ""
    property bool cancellable: (root.standardButtons & (Dialog.Cancel | Dialog.Close | Dialog.No | Dialog.Abort)) !== 0

    modal: true
    focus: true
    closePolicy: root.cancellable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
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
