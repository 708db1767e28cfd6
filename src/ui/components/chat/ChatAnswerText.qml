pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// An answer's Markdown as a chat shows it: the first page (`shown`), the pages the user asked
// for after it (`morePages`), and "Show more" while part of it is hidden. Each page is a text
// view of its own that is added once, so showing one more page lays out only that page.
Column {
    id: root
    property string shown: ""
    property var morePages: []
    property int hiddenLength: 0
    // False while the first page is still being typed out.
    property bool canShowMore: true
    // The first page's view; tests find it by this name.
    readonly property alias firstPage: first
    property string firstPageName: ""
    // The width the text takes: the widest line of a short answer, so that its bubble is as
    // wide as its text, else the whole width. It comes from laying the text out once at the
    // given width; asking the view for its natural width would lay it all out again at no
    // width limit, and then at the bubble's width (four times the work for a page of emoji).
    readonly property real usedWidth: root.hiddenLength > 0 || root.morePages.length > 0
                                      ? root.width : Math.min(Math.ceil(first.contentWidth), root.width)
    signal showMore

    spacing: AppThemes.spacingSmall

    // Pages already shown stay; only the new ones are added (a new answer starts again).
    function syncPages(): void {
        const wanted = root.morePages ?? [];
        if (wanted.length < pages.count || (pages.count > 0 && pages.get(0).page !== wanted[0]))
            pages.clear();
        for (let i = pages.count; i < wanted.length; ++i)
            pages.append({ page: wanted[i] });
    }
    onMorePagesChanged: root.syncPages()
    Component.onCompleted: root.syncPages()

    ListModel { id: pages }

    ChatMarkdown {
        id: first
        objectName: root.firstPageName
        width: root.width
        markdown: root.shown
    }
    Repeater {
        model: pages
        delegate: ChatMarkdown {
            required property string page
            objectName: "chatAnswerMorePage"
            width: root.width
            markdown: page
        }
    }
    Row {
        visible: root.hiddenLength > 0 && root.canShowMore
        spacing: AppThemes.spacingSmall
        TextButton {
            objectName: "chatShowMoreButton"
            text: "Show more"
            onClicked: root.showMore()
        }
        PlainLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: Number(root.hiddenLength).toLocaleString(Qt.locale("en_US"), "f", 0) + " more characters"
            font.family: Fonts.body
            font.pixelSize: AppThemes.textCaption
            color: AppThemes.current.textOnSurfaceVariant
        }
    }
}
