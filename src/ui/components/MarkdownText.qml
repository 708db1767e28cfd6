pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// Markdown rendered as rich text; links open in the browser (http and https only). Tags in
// the text stay literal, and pictures from the network are shown as links unless the screen
// sets `remoteImages`.
Text {
    id: root
    property string markdown: ""
    property bool remoteImages: false

    text: MarkdownRenderer.toRichText(root.markdown, root.remoteImages)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: AppThemes.current.bodyLarge
    linkColor: AppThemes.current.primary
    font.family: Fonts.body
    onLinkActivated: link => ExternalLinks.openInBrowser(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
