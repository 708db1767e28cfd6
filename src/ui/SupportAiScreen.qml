pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// "AI Support": a help chat about the service and the application; no sign-in needed. The
// assistant's Markdown replies are typed out by SupportChat, which keeps how far each
// has got, so a bubble drawn anew shows the same progress. Web and mail links in a reply
// open with the system.
ChatPage {
    id: root
    objectName: "supportAiScreen"
    title: "AI Support"
    placeholderText: "သိလိုသည်များကို မေးမြန်းနိုင်ပါတယ်..."
    listName: "supportAiList"
    followsGrowth: true
    chat: SupportChat {}

    entry: ChatEntry {
        id: row
        required property bool typing
        chat: root.chat
        answerName: "supportReply"
        answerTextName: "supportReplyText"
        answerMaximumWidth: Math.min(row.width, 760)
        canShowMore: !row.typing
    }
}
