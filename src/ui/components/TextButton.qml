pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The flat text button of dialogs and links. Its text shows exactly as written: the style
// would otherwise capitalise every letter.
Button {
    id: root
    flat: true
    font.family: Fonts.body
    font.capitalization: Font.MixedCase
    FocusMark { shown: root.visualFocus }
}
