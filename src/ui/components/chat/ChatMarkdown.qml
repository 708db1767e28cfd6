pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The assistant's Markdown, selectable. Web and mail links open like every link of the app
// (LinkOpener: the system, then the in-app page, then a snackbar); any other link is ignored. Tags in the text stay
// literal and network pictures become links, as in MarkdownText.
TextEdit {
    id: root
    property string markdown: ""

    text: MarkdownRenderer.toRichText(root.markdown, false, AppThemes.current.primary)
    textFormat: TextEdit.RichText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    color: AppThemes.current.textOnSurfaceVariant
    selectionColor: AppThemes.current.primary
    selectedTextColor: AppThemes.current.textOnPrimary
    font.family: Fonts.body
    font.pixelSize: AppThemes.textBody
    onLinkActivated: link => LinkOpener.openReplyLink(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
