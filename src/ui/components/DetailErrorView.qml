pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// A view that could not load: the failure worded for the user (friendlyApiError), the
// technical reason in a smaller second line, and a Retry button.
ColumnLayout {
    id: root
    property string message: ""
    property string detail: ""
    property bool retryShown: true
    signal retry()

    spacing: AppThemes.spacingSmall
    PlainLabel {
        objectName: "detailError"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.message
        font.family: Fonts.body
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.error
    }
    PlainLabel {
        objectName: "detailErrorReason"
        Layout.fillWidth: true
        visible: root.detail.length > 0 && root.detail !== root.message
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: root.detail
        font.family: Fonts.body
        font.pixelSize: AppThemes.textCaption
        color: AppThemes.current.bodyMedium
    }
    PrimaryButton {
        objectName: "retryButton"
        Layout.topMargin: AppThemes.spacingSmall
        Layout.alignment: Qt.AlignHCenter
        visible: root.retryShown
        text: "Retry"
        onClicked: root.retry()
    }
}
