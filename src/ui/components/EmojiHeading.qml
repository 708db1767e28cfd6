import QtQuick
import Zentri

// A section heading that opens with an emoji, as the hub's do. The emoji is drawn on its own
// in the colour emoji face: inside the title face, fallback picks a font for each character,
// so a joined sequence such as the man raising a hand (🙋‍♂️) fell apart into a person and a
// text-style male sign. Read as one text, `text`.
Row {
    id: root
    property string emoji: ""
    property string title: ""
    readonly property string text: root.emoji.length > 0 ? root.emoji + " " + root.title : root.title

    spacing: 8
    Accessible.role: Accessible.Heading
    Accessible.name: root.text

    Text {
        id: mark
        objectName: "headingEmoji"
        anchors.baseline: label.baseline
        visible: root.emoji.length > 0
        text: root.emoji
        textFormat: Text.PlainText
        font.family: Fonts.emoji
        font.pixelSize: label.font.pixelSize
        Accessible.ignored: true
    }
    SectionHeading {
        id: label
        width: root.width - (mark.visible ? mark.width + root.spacing : 0)
        text: root.title
        Accessible.ignored: true
    }
}
