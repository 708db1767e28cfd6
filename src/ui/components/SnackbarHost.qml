pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Shows one snackbar at a time: bold title above a lighter message, floating at the top
// for 3 s on opaque grey unless the caller asks for another place or tone.
// A new snackbar replaces the one on screen. The card lives in the window's overlay above
// every dialog, sheet and dim layer, and takes neither focus nor clicks meant for others.
Item {
    id: root
    anchors.fill: parent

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

    readonly property color background: tone === "success" ? AppThemes.snackbarSuccess
                                       : tone === "error" ? AppThemes.snackbarError
                                       : AppThemes.snackbarNeutral

    Timer {
        id: hideTimer
        objectName: "snackbarTimer"
        onTriggered: card.opacity = 0
    }

    Popup {
        id: layer
        objectName: "snackbarLayer"
        parent: Overlay.overlay
        z: 10000 // above every dialog and sheet (and their dim layers), whenever they open
        visible: card.opacity > 0
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 0
        enter: null
        exit: null
        background: null
        width: Math.min((parent ? parent.width : root.width) - 32, 560)
        x: ((parent ? parent.width : root.width) - width) / 2
        y: root.position === "top" ? 16 : (parent ? parent.height : root.height) - height - 16

        contentItem: Rectangle {
            id: card
            objectName: "snackbar"
            visible: opacity > 0
            opacity: 0
            implicitHeight: column.implicitHeight + 24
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
                    textFormat: Text.PlainText
                    visible: text.length > 0
                    font.family: Fonts.body
                    font.bold: true
                    font.pixelSize: AppThemes.textBodyLarge
                    color: AppThemes.snackbarTitle
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "snackbarMessage"
                    width: parent.width
                    text: root.message
                    textFormat: Text.PlainText
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textBody
                    color: AppThemes.snackbarMessage
                    wrapMode: Text.Wrap
                }
            }

            TapHandler { onTapped: root.hide() }
        }
    }
}
