pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The light and dark themes, the one in use, and the sizes both share. Components read
// colours from `current` and sizes from here, never literal values, so a switch restyles
// every screen at once.
QtObject {
    id: root

    readonly property ThemePalette lightTheme: ThemePalette {
        dark: false
        primary: "#F44336"          // Material red
        textOnPrimary: "#FFFFFF"
        secondary: "#FFC107"        // amber
        textOnSecondary: "#000000"
        error: "#FFB00020"
        textOnError: "#FFFFFF"
        surface: "#FFFFFF"
        background: "#FFF9F9F9"
        textOnSurface: "#000000"
        topBarIcon: Qt.rgba(0, 0, 0, 0.87)
        topBarTitle: Qt.rgba(0, 0, 0, 0.87)
        buttonBackground: "#F44336"
        buttonText: "#FFFFFF"
        buttonElevation: 5
        buttonShadow: Qt.rgba(0.957, 0.263, 0.212, 0.4)
        headlineSmall: Qt.rgba(0, 0, 0, 0.87)
        bodyLarge: Qt.rgba(0, 0, 0, 0.87)
        bodyMedium: "#27272A"
        textMuted: "#808080"
        outline: "#808080"
        fieldFill: "#FFFFFF"
        fieldHint: "#BDBDBD"          // grey 400
        fieldBorder: "#E0E0E0"        // grey 300
        fieldFocusedBorder: "#F44336"
        shimmerBase: "#E0E0E0"
        shimmerHighlight: "#EEEEEE"
        card: "#FFFFFF"
        cardShadow: Qt.rgba(0, 0, 0, 0.08)
        surfaceVariant: "#F5DDDB"
        textOnSurfaceVariant: "#534341"
        divider: "#1F000000"
        scrim: Qt.rgba(0, 0, 0, 0.5)   // behind dialogs and sheets
        sheetHandle: "#BDBDBD"
        signOutIcon: "#E53935"        // red 600
        avatarFill: "#E0E0E0"
        avatarIcon: "#757575"
        matchCardStart: "#FFFFFF"
        matchCardEnd: "#F5F5F5"
    }

    readonly property ThemePalette darkTheme: ThemePalette {
        dark: true
        primary: "#448AFF"          // Material blue accent
        textOnPrimary: "#000000"
        secondary: "#FFC107"
        textOnSecondary: "#000000"
        error: "#FFCF6679"
        textOnError: "#000000"
        surface: "#121212"
        background: "#121212"
        textOnSurface: "#FFFFFF"
        topBarIcon: "#FFFFFF"
        topBarTitle: "#FFFFFF"
        buttonBackground: "#448AFF"
        buttonText: "#FFFFFF"
        buttonElevation: 0
        buttonShadow: "transparent"
        headlineSmall: "#FFFFFF"
        bodyLarge: "#FFFFFF"
        bodyMedium: "#F4F4F5"
        textMuted: "#808080"
        outline: "#808080"
        fieldFill: "#1E1E1E"
        fieldHint: "#757575"          // grey 600
        fieldBorder: "#424242"        // grey 800
        fieldFocusedBorder: "#448AFF"
        shimmerBase: "#303030"
        shimmerHighlight: "#424242"
        card: "#1E1E1E"
        cardShadow: Qt.rgba(0, 0, 0, 0.4)
        surfaceVariant: "#49454F"
        textOnSurfaceVariant: "#CAC4D0"
        divider: "#1FFFFFFF"
        scrim: Qt.rgba(0, 0, 0, 0.6)   // dark, never a milky grey
        sheetHandle: "#616161"
        signOutIcon: "#E53935"
        avatarFill: "#E0E0E0"
        avatarIcon: "#757575"
        matchCardStart: "#2C3E50"
        matchCardEnd: "#34495E"
    }

    readonly property ThemePalette current: ThemeController.isDarkMode ? darkTheme : lightTheme

    // Colours both themes share. The player is dark in either theme: video on black, white
    // text and controls over it.
    readonly property color videoBackground: "#000000"
    readonly property color onVideo: "#FFFFFF"
    readonly property color onVideoSecondary: Qt.rgba(1, 1, 1, 0.8)
    readonly property color onVideoMuted: Qt.rgba(1, 1, 1, 0.7)
    readonly property color onVideoHint: Qt.rgba(1, 1, 1, 0.54)
    readonly property color onVideoHover: Qt.rgba(1, 1, 1, 0.06)
    readonly property color videoControlsShade: Qt.rgba(0, 0, 0, 0.75)
    readonly property color videoPanel: Qt.rgba(0, 0, 0, 0.95)
    readonly property color videoDrawer: Qt.rgba(0, 0, 0, 0.9)
    // The badges of football cards (white text) and the stand-in for a missing league icon.
    readonly property color badgeLive: "#E53935"
    readonly property color badgeReplay: "#546E7A"
    readonly property color badgeHighlight: "#1E88E5"
    readonly property color onBadge: "#FFFFFF"
    readonly property color trophy: "#FFB300"
    // Veils over busy or failed content, with white marks on them.
    readonly property color busyVeil: Qt.rgba(0, 0, 0, 0.6)
    readonly property color pictureVeil: Qt.rgba(0, 0, 0, 0.5)
    readonly property color onVeil: "#FFFFFF"
    // Snackbar cards by tone, opaque: the screen behind must not show through the message.
    readonly property color snackbarSuccess: Qt.rgba(0.18, 0.49, 0.2, 1)
    readonly property color snackbarError: Qt.rgba(0.78, 0.16, 0.16, 1)
    readonly property color snackbarNeutral: Qt.rgba(0.38, 0.38, 0.38, 1)
    readonly property color snackbarTitle: "#FFFFFF"
    readonly property color snackbarMessage: Qt.rgba(1, 1, 1, 0.85)
    // A favourite's filled heart, and the box of a row that could not load.
    readonly property color favoriteHeart: "#F44336"
    readonly property color failureBox: Qt.rgba(0.96, 0.26, 0.21, 0.12)
    readonly property color failureText: "#E53935"
    // The social pages' own brand colours.
    readonly property color brandFacebook: "#1877F2"
    readonly property color brandTiktok: "#010101"
    readonly property color brandTiktokRing: "#25F4EE"
    readonly property color brandTelegram: "#229ED9"
    readonly property color onBrand: "#FFFFFF"
    // A disabled icon keeps its colour at this opacity.
    // A download's progress bar: red below 30 %, orange below 70 %, green from there.
    readonly property color progressLow: "#E53935"
    readonly property color progressMiddle: "#FB8C00"
    readonly property color progressHigh: "#43A047"
    // Movie request states and the notices around them (both themes).
    readonly property color requestDone: "#43A047"
    readonly property color requestPending: "#1E88E5"
    readonly property color requestRejected: "#E53935"
    readonly property color requestOther: "#9E9E9E"
    readonly property color noticeWarning: "#FB8C00"

    readonly property real disabledOpacity: 0.38

    // Shapes shared by both themes.
    readonly property int cornerRadius: 12
    // Every card grid keeps its cards between these widths (Responsive.gridColumns).
    readonly property int gridCardMinWidth: 150
    readonly property int gridCardMaxWidth: 220
    readonly property int buttonVerticalPadding: 16
    readonly property int fieldHorizontalPadding: 16
    readonly property int fieldVerticalPadding: 14

    // Text sizes by role (pixels).
    readonly property int textCaption: 12       // field errors, version line, small details
    readonly property int textSmall: 13         // player times, list subtitles
    readonly property int textBody: 14          // body text and messages
    readonly property int textBodyLarge: 15     // dialog texts, list titles, snackbar titles
    readonly property int textLabel: 16         // button labels, player titles
    readonly property int textSubtitle: 18      // sheet titles
    readonly property int textTitle: 20         // top bars and dialog headings
    readonly property int textHeadline: 24      // the user's name
    readonly property int textMark: 22          // the letter or glyph on a round brand button
    readonly property int textDisplay: 25       // a screen's own heading
    readonly property int topBarTitleSize: textTitle
    readonly property int buttonLabelSize: textLabel

    // Spacing used again and again.
    readonly property int spacingSmall: 8
    readonly property int spacing: 12
    readonly property int spacingLarge: 16
    readonly property int pageMargin: 24        // around a screen's own content
    readonly property int formWidth: 480        // the widest a form grows
}
