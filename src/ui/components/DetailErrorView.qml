pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// "Error: " and the failure, with a Retry button, in place of a title that did not load.
ColumnLayout {
    id: root
    property string error: ""
    signal retry()

    spacing: AppThemes.spacingLarge
    PlainLabel {
        objectName: "detailError"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Error: " + root.error
        font.family: Fonts.body
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.error
    }
    PrimaryButton {
        objectName: "retryButton"
        Layout.alignment: Qt.AlignHCenter
        text: "Retry"
        onClicked: root.retry()
    }
}
