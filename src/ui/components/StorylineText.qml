pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// A title's storyline: the service's literal "\r\n" pairs become paragraph breaks; folded to
// four lines with "...Read more" / " ...Read less".
ColumnLayout {
    id: root
    // The review text, or undefined / null when the title has none.
    property var review
    property bool expanded: false

    readonly property bool hasReview: typeof root.review === "string"
    readonly property string shownText: root.hasReview ? root.review.split("\\r\\n").join("\n\n") : "No review available."

    spacing: 4
    PlainLabel {
        id: body
        objectName: "storyline"
        Layout.fillWidth: true
        text: root.shownText
        wrapMode: Text.Wrap
        maximumLineCount: root.expanded ? 100000 : 4
        elide: Text.ElideRight
        // 1.6 times the text size: the body face's own line box is far taller.
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * 1.6)
        font.family: Fonts.body
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyMedium
    }
    PlainLabel {
        objectName: "readMore"
        visible: root.expanded || body.truncated
        text: root.expanded ? " ...Read less" : "...Read more"
        font.family: Fonts.body
        font.bold: true
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.primary
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.expanded = !root.expanded }
    }
}
