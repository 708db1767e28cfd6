pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// "AI Support": a help chat about the service and the application; no sign-in needed. The
// assistant's Markdown replies are typed out by SupportChat, which keeps how far each
// has got, so a bubble drawn anew shows the same progress. Web and mail links in a reply
// open with the system.
Page {
    id: root
    objectName: "supportAiScreen"
    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: "AI Support"
        ThemeToggleButton {}
    }

    SupportChat { id: chat }

    function sendFromField(text: string): void {
        if (!chat.submit(text))
            return;
        input.clear();
        list.scrollToEndSoon();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ChatListView {
            id: list
            objectName: "supportAiList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            chat: chat
            shown: root.StackView.status === StackView.Active
            followsGrowth: true
            delegate: Item {
                id: entry
                required property int index
                required property int kind
                required property string text
                required property string shown
                required property bool typing
                required property var morePages
                required property int hiddenLength

                x: AppThemes.spacingLarge
                width: ListView.view.width - 2 * AppThemes.spacingLarge
                height: entry.kind === ChatModel.Question ? question.height
                      : entry.kind === ChatModel.Waiting ? waiting.height : reply.height

                ChatQuestionBubble {
                    id: question
                    visible: entry.kind === ChatModel.Question
                    width: entry.width
                    height: implicitHeight
                    maximumWidth: Math.min(entry.width * 0.8, 640)
                    // Only a question row lays out its text: an answer may be megabytes.
                    question: entry.kind === ChatModel.Question ? entry.text : ""
                }
                ChatWaitingBubble {
                    id: waiting
                    visible: entry.kind === ChatModel.Waiting
                    width: entry.width
                    height: implicitHeight
                }
                ChatBubble {
                    id: reply
                    objectName: "supportReply"
                    visible: entry.kind === ChatModel.Answer
                    width: entry.width
                    height: implicitHeight
                    maximumWidth: Math.min(entry.width, 760)
                    fillOpacity: 0.5
                    // A short reply's bubble is as wide as its text, which is still laid out
                    // at the bubble's full width.
                    Item {
                        width: replyText.usedWidth
                        height: replyText.height
                        ChatAnswerText {
                            id: replyText
                            width: reply.contentWidth
                            firstPageName: "supportReplyText"
                            shown: entry.kind === ChatModel.Answer ? entry.shown : ""
                            morePages: entry.morePages
                            hiddenLength: entry.hiddenLength
                            canShowMore: !entry.typing
                            onShowMore: chat.showMore(entry.index)
                        }
                    }
                }
            }
        }

        ChatInputBar {
            id: input
            Layout.fillWidth: true
            placeholderText: "သိလိုသည်များကို မေးမြန်းနိုင်ပါတယ်..."
            onSend: text => root.sendFromField(text)
        }
    }
}
