pragma ComponentBehavior: Bound
import QtQuick

// The colours of one theme. Every entry is required, so a theme that forgets one fails to
// load, and a typed reference (`AppThemes.current`) lets the QML tools flag a misspelt name.
QtObject {
    required property bool dark
    required property color primary
    required property color textOnPrimary
    required property color secondary
    required property color textOnSecondary
    required property color error
    required property color textOnError
    required property color surface
    required property color background
    required property color textOnSurface
    required property color topBarIcon
    required property color topBarTitle
    required property color buttonBackground
    required property color buttonText
    required property real buttonElevation
    required property color buttonShadow
    required property color headlineSmall
    required property color bodyLarge
    required property color bodyMedium
    // Secondary texts and outlines (e-mail, version line, outlined buttons).
    required property color textMuted
    required property color outline
    required property color fieldFill
    required property color fieldHint
    required property color fieldBorder
    required property color fieldFocusedBorder
    required property color shimmerBase
    required property color shimmerHighlight
    required property color card
    // The soft shadow under a raised card (the profile header).
    required property color cardShadow
    // Chat bubbles of the assistant and the text on them.
    required property color surfaceVariant
    required property color textOnSurfaceVariant
    required property color divider
    required property color scrim
    // The grab handle at the top of a bottom sheet.
    required property color sheetHandle
    // Icons of actions that sign the user out.
    required property color signOutIcon
    // The circle and figure shown while a profile picture is missing.
    required property color avatarFill
    required property color avatarIcon
    // The diagonal gradient of the football cards, top left to bottom right.
    required property color matchCardStart
    required property color matchCardEnd
}
