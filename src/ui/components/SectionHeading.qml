import QtQuick
import Zentri

// A section or row heading in the catalogue screens.
Text {
    textFormat: Text.PlainText
    font.family: Fonts.title
    font.pixelSize: 20
    font.weight: Font.DemiBold
    color: AppThemes.current.bodyLarge
    elide: Text.ElideRight
}
