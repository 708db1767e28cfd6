pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// "AI Support": a help chat about the service and the application; no sign-in needed. The
// assistant's Markdown replies are typed out by SupportAiNotifier, which keeps how far each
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

    SupportAiNotifier { id: chat }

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
                required property int kind
                required property string text
                required property string shown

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
                    question: entry.text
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
                    ChatMarkdown {
                        objectName: "supportReplyText"
                        width: Math.min(implicitWidth, reply.contentWidth)
                        markdown: entry.kind === ChatModel.Answer ? entry.shown : ""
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
