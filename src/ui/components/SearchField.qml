import QtQuick
import QtQuick.Controls
import Zentri

// A search field on the card colour: a magnifier at the start and, at the end, a spinner while
// `busy` or else a clear button while it holds text. Takes the focus when shown.
TextField {
    id: root
    property bool busy: false
    property bool clearable: true

    placeholderTextColor: AppThemes.current.fieldHint
    color: AppThemes.current.bodyLarge
    font.family: Fonts.body
    leftPadding: 44
    rightPadding: 44
    topPadding: AppThemes.fieldVerticalPadding
    bottomPadding: AppThemes.fieldVerticalPadding
    focus: true
    background: Rectangle {
        radius: AppThemes.cornerRadius
        color: AppThemes.current.card
    }
    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 22
        color: AppThemes.current.bodyMedium
    }
    BusyIndicator {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        visible: root.busy
        running: visible
    }
    IconButton {
        objectName: "clearSearch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.clearable && !root.busy && root.text.length > 0
        iconName: "clear"
        iconColor: AppThemes.current.bodyMedium
        tooltip: "Clear"
        onClicked: root.clear()
    }
    Component.onCompleted: root.forceActiveFocus()
}
