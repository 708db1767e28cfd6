pragma Singleton
import QtQuick
import Zentri

// The light and dark themes and the one in use. Components read colours from `current`,
// never literal values, so a switch restyles every screen at once.
QtObject {
    id: root

    readonly property QtObject lightTheme: QtObject {
        readonly property bool dark: false
        readonly property color primary: "#F44336"          // Material red
        readonly property color textOnPrimary: "#FFFFFF"
        readonly property color secondary: "#FFC107"        // amber
        readonly property color textOnSecondary: "#000000"
        readonly property color error: "#FFB00020"
        readonly property color textOnError: "#FFFFFF"
        readonly property color surface: "#FFFFFF"
        readonly property color background: "#FFF9F9F9"
        readonly property color textOnSurface: "#000000"
        readonly property color topBarIcon: Qt.rgba(0, 0, 0, 0.87)
        readonly property color topBarTitle: Qt.rgba(0, 0, 0, 0.87)
        readonly property color buttonBackground: "#F44336"
        readonly property color buttonText: "#FFFFFF"
        readonly property real buttonElevation: 5
        readonly property color buttonShadow: Qt.rgba(0.957, 0.263, 0.212, 0.4)
        readonly property color headlineSmall: Qt.rgba(0, 0, 0, 0.87)
        readonly property color bodyLarge: Qt.rgba(0, 0, 0, 0.87)
        readonly property color bodyMedium: "#27272A"
        readonly property color fieldFill: "#FFFFFF"
        readonly property color fieldHint: "#BDBDBD"          // grey 400
        readonly property color fieldBorder: "#E0E0E0"        // grey 300
        readonly property color fieldFocusedBorder: "#F44336"
        readonly property color shimmerBase: "#E0E0E0"
        readonly property color shimmerHighlight: "#EEEEEE"
        readonly property color card: "#FFFFFF"
        readonly property color divider: "#1F000000"
        readonly property color scrim: Qt.rgba(0, 0, 0, 0.5)   // behind dialogs and sheets
    }

    readonly property QtObject darkTheme: QtObject {
        readonly property bool dark: true
        readonly property color primary: "#448AFF"          // Material blue accent
        readonly property color textOnPrimary: "#000000"
        readonly property color secondary: "#FFC107"
        readonly property color textOnSecondary: "#000000"
        readonly property color error: "#FFCF6679"
        readonly property color textOnError: "#000000"
        readonly property color surface: "#121212"
        readonly property color background: "#121212"
        readonly property color textOnSurface: "#FFFFFF"
        readonly property color topBarIcon: "#FFFFFF"
        readonly property color topBarTitle: "#FFFFFF"
        readonly property color buttonBackground: "#448AFF"
        readonly property color buttonText: "#FFFFFF"
        readonly property real buttonElevation: 0
        readonly property color buttonShadow: "transparent"
        readonly property color headlineSmall: "#FFFFFF"
        readonly property color bodyLarge: "#FFFFFF"
        readonly property color bodyMedium: "#F4F4F5"
        readonly property color fieldFill: "#1E1E1E"
        readonly property color fieldHint: "#757575"          // grey 600
        readonly property color fieldBorder: "#424242"        // grey 800
        readonly property color fieldFocusedBorder: "#448AFF"
        readonly property color shimmerBase: "#303030"
        readonly property color shimmerHighlight: "#424242"
        readonly property color card: "#1E1E1E"
        readonly property color divider: "#1FFFFFFF"
        readonly property color scrim: Qt.rgba(0, 0, 0, 0.6)   // dark, never a milky grey
    }

    readonly property QtObject current: ThemeController.isDarkMode ? darkTheme : lightTheme

    // Shapes shared by both themes.
    readonly property int cornerRadius: 12
    readonly property int buttonVerticalPadding: 16
    readonly property int fieldHorizontalPadding: 16
    readonly property int fieldVerticalPadding: 14
    readonly property int topBarTitleSize: 20
    readonly property int buttonLabelSize: 16
}
