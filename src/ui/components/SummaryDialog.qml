pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The AI summary of a title, rendered as Markdown in a scrolling area; "ပိတ်မည်", Esc
// or a click outside closes it.
AppDialog {
    id: root
    property string markdown: ""

    function showSummary(text: string): void {
        root.markdown = text;
        root.open();
    }

    objectName: "summaryDialog"
    cancellable: true
    width: Math.min(parent ? parent.width - 64 : 560, 560)
    header: RowLayout {
        spacing: AppThemes.spacingSmall
        AppIcon { Layout.leftMargin: 24; Layout.topMargin: 20; name: "auto_awesome"; size: 24; color: AppThemes.current.primary }
        PlainLabel {
            Layout.fillWidth: true
            Layout.topMargin: 20
            text: "Gemini မှ အကျဉ်းချုပ်"
            font.family: Fonts.body
            font.bold: true
            font.pixelSize: AppThemes.textSubtitle
            color: AppThemes.current.bodyLarge
        }
    }
    contentItem: ScrollView {
        implicitHeight: Math.min(summaryText.implicitHeight, (root.parent ? root.parent.height : 600) * 0.55)
        contentWidth: availableWidth
        MarkdownText {
            id: summaryText
            objectName: "summaryText"
            width: parent.width
            markdown: root.markdown
        }
    }
    footer: Item {
        implicitHeight: close.implicitHeight + 16
        TextButton {
            id: close
            objectName: "summaryClose"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            text: "ပိတ်မည်"
            onClicked: root.close()
        }
    }
}
