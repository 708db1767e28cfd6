import QtQuick
import Zentri

// Markdown rendered as rich text; links open in the browser (http and https only).
Text {
    id: root
    property string markdown: ""

    text: root.markdown
    textFormat: Text.MarkdownText
    wrapMode: Text.Wrap
    color: AppThemes.current.bodyLarge
    linkColor: AppThemes.current.primary
    font.family: Fonts.body
    onLinkActivated: link => ExternalLinks.openInBrowser(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
