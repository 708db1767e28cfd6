pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The bottom sheet every choice uses (quality, server, player, downloader): rounded top,
// drag handle, bold heading, tiles with a 40 × 40 picture, bold title, optional subtitle
// and trailing icon. `choices` is a list of
//   { key, title, subtitle?, image? (URL), icon? (Material icon name), trailingIcon? }.
// Choosing a tile closes the sheet, then emits chosen(key).
Popup {
    id: root
    property string heading: ""
    property var choices: []

    signal chosen(var key)

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width : 600, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    height: Math.min(content.implicitHeight, parent ? parent.height * 0.8 : 600)

    enter: Transition { NumberAnimation { property: "y"; from: root.parent ? root.parent.height : 0; duration: 180; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 120 } }

    Overlay.modal: Rectangle {
        color: AppThemes.current.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    background: Rectangle {
        color: AppThemes.current.surface
        radius: 20
        // Square off the bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 20
            color: parent.color
        }
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 0

        Rectangle {
            objectName: "sheetHandle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            width: 40
            height: 4
            radius: 2
            color: AppThemes.current.sheetHandle
        }
        Label {
            objectName: "sheetHeading"
            Layout.fillWidth: true
            Layout.margins: 16
            text: root.heading
            textFormat: Text.PlainText
            font.family: Fonts.body
            font.bold: true
            font.pixelSize: AppThemes.textSubtitle
            color: AppThemes.current.bodyLarge
            wrapMode: Text.Wrap
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            Layout.bottomMargin: 12
            interactive: contentHeight > height
            clip: true
            model: root.choices

            delegate: ItemDelegate {
                id: tile
                required property var modelData
                required property int index
                objectName: "sheetTile" + index
                width: ListView.view.width
                height: 64
                onClicked: {
                    const key = tile.modelData.key;
                    root.close();
                    root.chosen(key);
                }
                contentItem: RowLayout {
                    spacing: AppThemes.spacingLarge
                    Item {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        Image {
                            anchors.fill: parent
                            visible: (tile.modelData.image ?? "").length > 0
                            source: tile.modelData.image ?? ""
                            sourceSize.width: 80
                            sourceSize.height: 80
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                        AppIcon {
                            anchors.fill: parent
                            visible: (tile.modelData.image ?? "").length === 0
                            name: tile.modelData.icon ?? "play_circle"
                            size: 32
                            color: AppThemes.current.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            objectName: "sheetTileTitle"
                            Layout.fillWidth: true
                            text: tile.modelData.title ?? ""
                            textFormat: Text.PlainText
                            font.family: Fonts.title
                            font.bold: true
                            font.pixelSize: AppThemes.textBodyLarge
                            color: AppThemes.current.bodyLarge
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: tile.modelData.subtitle ?? ""
                            textFormat: Text.PlainText
                            font.family: Fonts.body
                            font.pixelSize: AppThemes.textSmall
                            color: AppThemes.current.bodyMedium
                            elide: Text.ElideRight
                        }
                    }
                    AppIcon {
                        name: tile.modelData.trailingIcon ?? "chevron_right"
                        size: 22
                        color: AppThemes.current.bodyMedium
                    }
                }
            }
        }
    }
}
