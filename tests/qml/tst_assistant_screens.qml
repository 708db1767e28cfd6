import QtQuick
import QtTest
import Zentri

// The assistant screens without the service: a reply bubble drawn anew keeps the typing
// progress, the chosen kind of title outlives the Ask AI screen while its chat does not, and a
// long answer's further pages are added one by one.
Item {
    id: root
    width: 800
    height: 700

    Component {
        id: supportComponent
        SupportAiScreen { width: 800; height: 700 }
    }
    Component {
        id: askComponent
        AskAiScreen { width: 800; height: 700 }
    }

    Component {
        id: answerTextComponent
        ChatAnswerText { width: 600 }
    }

    TestCase {
        name: "AssistantScreens"
        when: windowShown

        function replyText(list) {
            return findChild(list, "supportReplyText");
        }

        function test_redrawnReplyKeepsItsTypingProgress() {
            const screen = createTemporaryObject(supportComponent, root);
            const list = findChild(screen, "supportAiList");
            tryVerify(() => replyText(list) !== null && replyText(list).markdown.length >= 20, 3000);
            const before = replyText(list).markdown.length;

            // The view lets go of every delegate and builds them again, as scrolling a bubble
            // out and back does.
            const chat = list.chat;
            list.model = null;
            compare(replyText(list), null);
            list.model = chat;
            tryVerify(() => replyText(list) !== null);
            verify(replyText(list).markdown.length >= before,
                   "typing goes on from " + before + ", not from the start (" + replyText(list).markdown.length + ")");
        }

        function test_showMoreAddsOnlyTheNextPage() {
            const view = createTemporaryObject(answerTextComponent, root, { shown: "**first**", hiddenLength: 16000 });
            const button = findChild(view, "chatShowMoreButton");
            verify(button.visible);
            let asked = 0;
            view.showMore.connect(() => ++asked);
            mouseClick(button);
            compare(asked, 1);

            view.morePages = ["second page"];
            const second = findChild(view, "chatAnswerMorePage");
            verify(second);
            compare(second.markdown, "second page");
            view.morePages = ["second page", "third page"];
            verify(findChild(view, "chatAnswerMorePage") === second, "the page shown before stays as it was");
            view.hiddenLength = 0;
            verify(!button.visible, "nothing more to show");

            // A reply still being typed offers nothing yet.
            view.hiddenLength = 100;
            view.canShowMore = false;
            verify(!button.visible);
        }

        function test_chosenKindOutlivesTheScreen() {
            let screen = createTemporaryObject(askComponent, root);
            const series = findChild(screen, "filter_Series");
            mouseClick(series);
            verify(series.chosen);
            verify(!findChild(screen, "filter_All").chosen);
            screen.destroy();
            wait(0);

            screen = createTemporaryObject(askComponent, root);
            verify(findChild(screen, "filter_Series").chosen, "the last choice is still chosen");
            compare(findChild(screen, "askAiList").count, 1, "the chat starts again with the greeting only");
            mouseClick(findChild(screen, "filter_All"));
            verify(findChild(screen, "filter_All").chosen);
        }
    }
}
