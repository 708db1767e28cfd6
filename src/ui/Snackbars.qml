pragma Singleton
import QtQuick

// Screens ask for snackbars here; the window's SnackbarHost shows them.
// options: { position: "top" | "bottom", tone: "neutral" | "success" | "error", duration: ms }
QtObject {
    signal requested(string title, string message, var options)

    function show(title: string, message: string, options: var) {
        requested(title, message, options ?? {});
    }
}
