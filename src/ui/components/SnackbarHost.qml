import QtQuick
import QtQuick.Controls
import Zentri

// Shows one snackbar at a time: bold title above a lighter message, floating at the top
// for 3 s on translucent grey unless the caller asks for another place or tone.
// A new snackbar replaces the one on screen.
Item {
    id: root
    anchors.fill: parent
    z: 1000

    property int defaultDuration: 3000
    readonly property bool showing: card.opacity > 0
    property string title: ""
    property string message: ""
    property string position: "top"
    property string tone: "neutral"

    function show(title: string, message: string, options: var) {
        const o = options ?? {};
        root.title = title;
        root.message = message;
        root.position = o.position === "bottom" ? "bottom" : "top";
        root.tone = o.tone ?? "neutral";
        hideTimer.interval = o.duration ?? root.defaultDuration;
        card.opacity = 1;
        hideTimer.restart();
    }

    function hide() {
        hideTimer.stop();
        card.opacity = 0;
    }

    readonly property color background: tone === "success" ? Qt.rgba(0.18, 0.49, 0.2, 0.95)
                                       : tone === "error" ? Qt.rgba(0.78, 0.16, 0.16, 0.95)
                                       : Qt.rgba(0.38, 0.38, 0.38, 0.9)

    Timer {
        id: hideTimer
        objectName: "snackbarTimer"
        onTriggered: card.opacity = 0
    }

    Rectangle {
        id: card
        objectName: "snackbar"
        visible: opacity > 0
        opacity: 0
        width: Math.min(root.width - 32, 560)
        height: column.implicitHeight + 24
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.position === "top" ? 16 : root.height - height - 16
        radius: 10
        color: root.background
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Column {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 2
            Label {
                objectName: "snackbarTitle"
                width: parent.width
                text: root.title
                visible: text.length > 0
                font.family: Fonts.body
                font.bold: true
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "snackbarMessage"
                width: parent.width
                text: root.message
                font.family: Fonts.body
                font.pixelSize: 14
                color: Qt.rgba(1, 1, 1, 0.85)
                wrapMode: Text.Wrap
            }
        }

        TapHandler { onTapped: root.hide() }
    }
}
