import QtQuick
import QtQuick.Controls
import QtTest
import Zentri

// The shared UI kit, driven as a user would.
Item {
    id: root
    width: 800
    height: 600

    Component { id: sheetComponent; ChoiceSheet {} }
    Component { id: dialogComponent; AppDialog { title: "Decide"; standardButtons: Dialog.Ok } }
    Component { id: snackbarComponent; SnackbarHost {} }
    Component { id: toggleComponent; ThemeToggleButton {} }
    Component { id: shimmerComponent; Shimmer { width: 100; height: 20 } }
    Component { id: imageComponent; NetworkImage { width: 80; height: 80 } }
    Component { id: markdownComponent; MarkdownText { width: 300 } }
    Component { id: animationComponent; AnimationPlayer { width: 100; height: 100 } }
    Component { id: stackComponent; ScreenStack { anchors.fill: parent } }

    TestCase {
        name: "ChoiceSheet"
        when: windowShown

        SignalSpy { id: chosenSpy; signalName: "chosen" }

        function test_tileFiresItsChoiceAndCloses() {
            const sheet = createTemporaryObject(sheetComponent, root, {
                heading: "Server ရွေးချယ်ပါ",
                choices: [
                    { key: "server1", title: "Server 1", subtitle: "1080p", icon: "dns" },
                    { key: "server2", title: "Server 2" }
                ]
            });
            chosenSpy.target = sheet;
            chosenSpy.clear();
            sheet.open();
            tryCompare(sheet, "opened", true);
            compare(findChild(sheet.contentItem, "sheetHeading").text, "Server ရွေးချယ်ပါ");
            verify(findChild(sheet.contentItem, "sheetHandle").visible);

            const tile = findChild(sheet.contentItem, "sheetTile1");
            verify(tile);
            mouseClick(tile);
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], "server2");
            tryCompare(sheet, "visible", false);
        }
    }

    TestCase {
        name: "AppDialog"
        when: windowShown

        function test_outsideTapAndEscapeDoNotDismiss() {
            const dialog = createTemporaryObject(dialogComponent, root, { message: "Retry?" });
            dialog.open();
            tryCompare(dialog, "opened", true);
            mouseClick(root, 5, 5);
            keyClick(Qt.Key_Escape);
            wait(50);
            verify(dialog.visible);
            dialog.accept();
            tryCompare(dialog, "visible", false);
        }
    }

    TestCase {
        name: "SnackbarHost"
        when: windowShown

        function test_showsTitleAboveMessageThenHidesAfterThreeSeconds() {
            const host = createTemporaryObject(snackbarComponent, root);
            host.show("အသိပေးချက်", "Login ပြန်ဝင်ပေးပါ။", {});
            const card = findChild(host, "snackbar");
            const title = findChild(host, "snackbarTitle");
            const message = findChild(host, "snackbarMessage");
            tryCompare(card, "opacity", 1);
            compare(title.text, "အသိပေးချက်");
            verify(title.font.bold);
            verify(title.mapToItem(host, 0, 0).y < message.mapToItem(host, 0, 0).y);
            verify(card.y < host.height / 2, "floats at the top by default");
            compare(findChild(host, "snackbarTimer").interval, 3000);
            tryCompare(card, "visible", false, 6000);
        }

        function test_bottomAndColouredVariants() {
            const host = createTemporaryObject(snackbarComponent, root);
            host.show("Error", "Download failed", { position: "bottom", tone: "error" });
            const card = findChild(host, "snackbar");
            tryCompare(card, "opacity", 1);
            verify(card.y > host.height / 2);
            verify(card.color.r > card.color.g, "error tone is red");
            host.show("Done", "Saved", { tone: "success" });
            verify(card.color.g > card.color.r, "success tone is green");
            verify(card.y < host.height / 2, "a new snackbar goes back to the top");
        }
    }

    TestCase {
        name: "ThemeToggleButton"
        when: windowShown

        function test_switchesThemeAndIcon() {
            const button = createTemporaryObject(toggleComponent, root);
            const wasDark = ThemeController.isDarkMode;
            compare(button.iconName, wasDark ? "light_mode" : "dark_mode");
            mouseClick(button);
            compare(ThemeController.isDarkMode, !wasDark);
            compare(button.iconName, wasDark ? "dark_mode" : "light_mode");
            compare(AppThemes.current.dark, !wasDark);
            mouseClick(button);
            compare(ThemeController.isDarkMode, wasDark);
        }
    }

    TestCase {
        name: "Shimmer"
        when: windowShown

        function test_sweepsOnlyWhileVisible() {
            const shimmer = createTemporaryObject(shimmerComponent, root);
            const light = !ThemeController.isDarkMode;
            compare(shimmer.baseColor, light ? "#e0e0e0" : "#303030");
            compare(shimmer.highlightColor, light ? "#eeeeee" : "#424242");
            const animation = findChild(shimmer, "shimmerAnimation");
            verify(animation.running);
            shimmer.visible = false;
            verify(!animation.running);
        }
    }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        function test_fallbackWhenThePictureCannotBeLoaded() {
            const image = createTemporaryObject(imageComponent, root, { source: "file:///nonexistent/poster.png" });
            tryCompare(image, "status", Image.Error);
            verify(findChild(image, "networkImageFallback").visible);
        }

        function test_loadsAPicture() {
            const image = createTemporaryObject(imageComponent, root, { source: "qrc:/assets/icons/zentriicon.png" });
            tryCompare(image, "status", Image.Ready);
            verify(!findChild(image, "networkImageFallback").visible);
        }
    }

    TestCase {
        name: "MarkdownText"
        when: windowShown

        function test_rendersMarkdown() {
            const text = createTemporaryObject(markdownComponent, root, {
                markdown: "**Bold** and a [link](https://example.com)"
            });
            verify(text.implicitHeight > 0);
            verify(text.text.indexOf("href=\"https://example.com\"") >= 0);
        }
    }

    TestCase {
        name: "AnimationPlayer"
        when: windowShown

        function test_playsABundledAnimation() {
            const player = createTemporaryObject(animationComponent, root, { name: "loading" });
            const lottie = findChild(player, "lottie");
            tryCompare(lottie, "status", 2 /* LottieAnimation.Ready */);
            compare(lottie.frameRate, 30);
            compare(lottie.endFrame, 60);
        }
    }

    Component {
        id: listComponent
        ListView {
            width: 300; height: 200
            model: 100
            delegate: Rectangle { required property int index; width: 300; height: 40; color: index % 2 ? "grey" : "white" }
        }
    }

    TestCase {
        name: "Scrolling"
        when: windowShown

        function test_dragWithTheMouseScrolls() {
            const list = createTemporaryObject(listComponent, root);
            compare(list.contentY, 0);
            mouseDrag(list, 150, 180, 0, -150, Qt.LeftButton, Qt.NoModifier, 20);
            tryVerify(() => list.contentY > 50);
        }
    }

    TestCase {
        name: "ScreenStack"
        when: windowShown

        function test_followsTheNavigator() {
            const stack = createTemporaryObject(stackComponent, root);
            Navigator.replaceAllNamed("/splash");
            compare(stack.depth, 1);
            compare(stack.currentItem.objectName, "splashScreen");
            // A screen whose file does not exist yet is reported and dropped from the stack.
            Navigator.pushNamed("/mystery-box");
            compare(stack.depth, 1);
            compare(Navigator.depth, 1);
        }

        function test_poppedScreensAreDestroyed() {
            const stack = createTemporaryObject(stackComponent, root);
            Navigator.replaceAllNamed("/splash");
            Navigator.pushNamed("/splash");
            compare(stack.depth, 2);
            let destroyed = false;
            stack.currentItem.Component.destruction.connect(() => destroyed = true);
            Navigator.pop();
            tryVerify(() => destroyed, 3000, "the popped screen is destroyed, not leaked");
        }
    }
}
