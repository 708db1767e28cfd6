pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// "Version " and the application's version, once it is known; nothing before.
Label {
    objectName: "versionLine"
    readonly property string version: Qt.application.version
    visible: version.length > 0
    text: version.length > 0 ? "Version " + version : ""
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    font.family: Fonts.title
    font.pixelSize: AppThemes.textCaption
    font.bold: true
    color: AppThemes.current.textMuted
}
