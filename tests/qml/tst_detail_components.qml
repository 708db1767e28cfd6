import QtQuick
import QtQuick.Controls
import QtTest
import Zentri

// The title screens' own components: the summary dialog and the folded storyline.
Item {
    id: root
    width: 800
    height: 600

    Component { id: summaryComponent; SummaryDialog {} }
    Component { id: storylineComponent; StorylineText { width: 300 } }

    TestCase {
        name: "SummaryDialog"
        when: windowShown

        function test_rendersMarkdownAndOnlyItsButtonCloses() {
            const dialog = createTemporaryObject(summaryComponent, root);
            dialog.showSummary("**Plot** <b>tag</b>\n\n- one");
            tryCompare(dialog, "opened", true);
            const text = findChild(dialog.contentItem, "summaryText");
            verify(text.text.indexOf("<b>Plot</b>") >= 0 || text.text.indexOf("font-weight:600") >= 0
                   || text.text.indexOf("font-weight:700") >= 0, text.text);
            // A tag in the source stays text.
            verify(text.text.indexOf("&lt;b&gt;tag") >= 0, text.text);
            // A tap outside does not close it.
            mouseClick(root, 5, 5);
            wait(50);
            verify(dialog.visible);
            const close = findChild(dialog.footer, "summaryClose");
            compare(close.text, "ပိတ်မည်");
            mouseClick(close);
            tryCompare(dialog, "visible", false);
        }
    }

    TestCase {
        name: "StorylineText"
        when: windowShown

        function test_breaksFoldsAndUnfolds() {
            const story = createTemporaryObject(storylineComponent, root, {
                review: "First.\\r\\nSecond. " + "Long words go on and on. ".repeat(30)
            });
            const body = findChild(story, "storyline");
            verify(body.text.indexOf("First.\n\nSecond.") === 0);
            const more = findChild(story, "readMore");
            tryCompare(more, "visible", true);
            compare(more.text, "...Read more");
            mouseClick(more);
            compare(more.text, " ...Read less");
            tryCompare(body, "truncated", false);

            const none = createTemporaryObject(storylineComponent, root, { review: null });
            compare(findChild(none, "storyline").text, "No review available.");
            compare(findChild(none, "readMore").visible, false);
        }
    }
}
