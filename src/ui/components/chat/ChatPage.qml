pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// A chat screen: the top bar, the screen's own controls over the conversation (`controls`),
// the conversation, whose rows `entry` draws (a ChatEntry), and the input bar. The field is
// cleared only when the chat takes the question.
Page {
    id: root
    required property ChatModel chat
    property alias placeholderText: input.placeholderText
    property alias listName: list.objectName
    property alias followsGrowth: list.followsGrowth
    property alias entry: list.delegate
    property alias controls: controlArea.data

    background: Rectangle { color: AppThemes.current.background }
    header: CenteredTopBar {
        title: root.title
        ThemeToggleButton {}
    }

    function sendFromField(text: string): void {
        if (!root.chat.submit(text))
            return;
        input.clear();
        list.scrollToEndSoon();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            id: controlArea
            Layout.fillWidth: true
            spacing: 0
        }
        ChatListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            chat: root.chat
            shown: root.StackView.status === StackView.Active
        }
        ChatInputBar {
            id: input
            Layout.fillWidth: true
            onSend: text => root.sendFromField(text)
        }
    }
}
