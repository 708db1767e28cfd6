pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Covers its parent while work runs: a veil at 60 % with a centred spinner; swallows input.
Rectangle {
    id: root
    property bool busy: false

    anchors.fill: parent
    visible: root.busy
    color: AppThemes.busyVeil
    z: 900

    BusyIndicator {
        anchors.centerIn: parent
        running: root.busy
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
