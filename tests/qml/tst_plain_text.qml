import QtQuick
import QtQuick.Controls
import QtTest
import Zentri

// Texts from the service or the user are drawn as written: a value that starts with a tag
// shows its tags and fetches nothing.
Item {
    id: root
    width: 800
    height: 600

    readonly property string tagged: "<b>x</b><img src=http://127.0.0.1:1/x.png>"

    Component { id: plainLabelComponent; PlainLabel {} }
    Component { id: snackbarComponent; SnackbarHost {} }
    Component { id: dialogComponent; AppDialog {} }
    Component { id: badgeComponent; BadgeDialog {} }
    Component { id: topBarComponent; TopBar { width: 800 } }
    Component { id: sheetComponent; ChoiceSheet {} }
    Component { id: metricsComponent; TextMetrics {} }
    Component { id: markdownComponent; MarkdownText { width: 600 } }

    TestCase {
        name: "PlainText"
        when: windowShown

        // Each row builds a component, gives it the tagged value and names the labels that show it.
        function test_taggedValueDrawnLiterally_data() {
            return [
                { tag: "PlainLabel", component: plainLabelComponent, properties: { text: root.tagged }, labels: [""] },
                { tag: "snackbar", component: snackbarComponent, show: host => host.show(root.tagged, root.tagged, {}),
                  labels: ["snackbarTitle", "snackbarMessage"] },
                { tag: "AppDialog", component: dialogComponent, properties: { message: root.tagged }, open: true,
                  labels: ["dialogMessage"] },
                { tag: "BadgeDialog", component: badgeComponent, properties: { heading: root.tagged, text: root.tagged },
                  open: true, labels: ["badgeHeading", "badgeText"] },
                { tag: "TopBar", component: topBarComponent, properties: { title: root.tagged }, labels: ["topBarTitle"] },
                { tag: "ChoiceSheet", component: sheetComponent,
                  properties: { heading: root.tagged, choices: [{ key: 1, title: root.tagged }] }, open: true,
                  labels: ["sheetHeading", "sheetTileTitle"] }
            ];
        }
        function test_taggedValueDrawnLiterally(data) {
            const object = createTemporaryObject(data.component, root, data.properties ?? {});
            verify(object);
            if (data.show)
                data.show(object);
            if (data.open) {
                object.open();
                tryCompare(object, "opened", true);
            }
            for (const name of data.labels) {
                const label = name === "" ? object : findChild(object, name) ?? findChild(object.contentItem, name);
                verify(label, name);
                compare(label.text, root.tagged);
                // As wide as the literal text in the same font: the tags are drawn, not read.
                const metrics = createTemporaryObject(metricsComponent, root, { font: label.font, text: root.tagged });
                verify(Math.abs(label.contentWidth - metrics.advanceWidth) < 2,
                       name + ": " + label.contentWidth + " vs " + metrics.advanceWidth);
            }
        }

        function test_markdownKeepsTagsAndLeavesRemotePicturesOut() {
            const view = createTemporaryObject(markdownComponent, root, {
                markdown: "**Bold** " + root.tagged + "\n\n![poster](http://127.0.0.1:1/poster.png)"
            });
            verify(view.text.indexOf("font-weight:700") >= 0 || view.text.indexOf("font-weight:600") >= 0,
                   "Markdown still renders");
            verify(view.text.indexOf("&lt;b&gt;x&lt;/b&gt;&lt;img") >= 0, "the written tags stay text");
            verify(view.text.indexOf("<img") < 0, "no picture is fetched");
            verify(view.text.indexOf("href=\"http://127.0.0.1:1/poster.png\"") >= 0, "the picture is offered as a link");
            view.remoteImages = true;
            verify(view.text.indexOf("<img src=\"http://127.0.0.1:1/poster.png\"") >= 0, "a screen may ask for pictures");
        }
    }
}
