pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// Type faces by role. Burmese text in a Poppins item falls back to Noto Sans Myanmar.
QtObject {
    readonly property string body: "Noto Sans Myanmar"
    readonly property string title: "Poppins"
    // Chat input wants Pyidaungsu, which is not packaged; Noto Sans Myanmar shapes the same text.
    readonly property string chatInput: "Noto Sans Myanmar"
    readonly property string icons: "Material Icons"
    // The platform's colour emoji face, for emoji drawn on their own (EmojiHeading).
    readonly property string emoji: Qt.platform.os === "osx" || Qt.platform.os === "macos" ? "Apple Color Emoji"
                                  : Qt.platform.os === "windows" ? "Segoe UI Emoji" : "Noto Color Emoji"
}
