pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zentri

// MyApp: the single window, the active theme, the screen stack driven by Navigator, the
// snackbar overlay and the window's back and reload keys. Starts on the splash route before
// the theme flag is read.
ApplicationWindow {
    id: window
    objectName: "appWindow"
    title: "Zentri Movie"
    width: 1000
    height: 800
    visible: false   // shown by the start-up sequence once sized and centred

    readonly property string sizeClass: Responsive.sizeClass(width)

    Material.theme: ThemeController.isDarkMode ? Material.Dark : Material.Light
    Material.primary: AppThemes.current.primary
    Material.accent: AppThemes.current.primary
    color: AppThemes.current.background
    font.family: Fonts.body
    // Texts show exactly as written; the style would capitalise buttons.
    font.capitalization: Font.MixedCase

    ScreenStack {
        id: screens
        anchors.fill: parent
    }

    SnackbarHost { id: snackbarHost }

    // Back (Esc, Alt+Left, the mouse's back button) and reload (F5, Ctrl+R) for every screen.
    WindowNavigationKeys {
        objectName: "windowNavigationKeys"
        window: screens.Window.window
        currentScreen: screens.currentItem
        // A press during a screen change waits for none: a second pop mid-transition would
        // leave the leaving screen half drawn.
        onBackRequested: {
            if (!screens.busy)
                Navigator.pop();
        }
    }

    Connections {
        target: Snackbars
        function onRequested(title: string, message: string, options: var) {
            snackbarHost.show(title, message, options);
        }
    }

    // Quitting stops the transfers that are moving: ask first.
    onClosing: close => {
        if (DownloadQuitGuard.mustAsk()) {
            close.accepted = false;
            quitDialog.open();
        }
    }

    QuitDuringDownloadsDialog {
        id: quitDialog
        onQuitConfirmed: window.close()
    }

    Component.onCompleted: Navigator.replaceAllNamed(Navigator.initialRoute)
}
