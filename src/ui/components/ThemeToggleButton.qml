pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// Sun while the dark theme is on, moon otherwise; switches the theme.
IconButton {
    objectName: "themeToggleButton"
    iconName: ThemeController.isDarkMode ? "light_mode" : "dark_mode"
    tooltip: ThemeController.isDarkMode ? "Light mode" : "Dark mode"
    onClicked: ThemeController.switchTheme()
}
