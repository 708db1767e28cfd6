pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// An action of a title screen: an icon over its label. While busy a small ring takes the
// icon's place and taps are ignored.
Item {
    id: root
    required property string iconName
    required property string label
    property color iconColor: AppThemes.current.primary
    property bool busy: false
    signal activated()
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    implicitWidth: 96
    implicitHeight: column.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppThemes.current.textOnSurface
        opacity: tap.pressed ? 0.12 : hover.hovered ? 0.05 : 0
    }
    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 4
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            AppIcon {
                anchors.centerIn: parent
                visible: !root.busy
                name: root.iconName
                size: 28
                color: root.iconColor
            }
            BusyIndicator {
                objectName: "actionBusy"
                anchors.fill: parent
                running: root.busy
                visible: running
            }
        }
        PlainLabel {
            Layout.alignment: Qt.AlignHCenter
            text: root.label
            font.family: Fonts.title
            font.pixelSize: AppThemes.textSmall
            font.weight: Font.DemiBold
            color: AppThemes.current.bodyLarge
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            if (!root.busy)
                root.activated();
        }
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            if (!root.busy)
                root.activated();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 12 }
}
