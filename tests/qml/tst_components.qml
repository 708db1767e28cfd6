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
    Component { id: textFieldComponent; AppTextField { width: 300 } }
    Component { id: passwordFieldComponent; PasswordField { width: 300 } }
    Component { id: textButtonComponent; TextButton { text: "Maybe Later" } }
    Component { id: primaryButtonComponent; PrimaryButton { text: "Log In"; width: 300 } }
    Component { id: dangerButtonComponent; DangerButton { text: "Confirm" } }
    Component { id: iconButtonComponent; PrimaryButton { text: "Watch"; iconName: "movie"; width: 300 } }
    Component { id: outlinedButtonComponent; OutlinedButton { text: "Devices"; iconName: "devices"; width: 300 } }
    Component { id: cancellableDialogComponent; AppDialog { title: "Leave?"; standardButtons: Dialog.Ok | Dialog.Cancel } }
    // A screen as the window sees it: a reload, a field to type in and a selectable answer.
    Component {
        id: windowKeysComponent
        Item {
            id: keysScreen
            anchors.fill: parent
            property alias field: typingField
            property alias answer: answerText
            property int reloads: 0
            property int backs: 0
            function reload(): void { keysScreen.reloads += 1; }
            WindowNavigationKeys {
                window: keysScreen.Window.window
                currentScreen: keysScreen
                onBackRequested: keysScreen.backs += 1
            }
            TextField { id: typingField; width: 200 }
            TextEdit { id: answerText; y: 80; width: 200; readOnly: true; selectByMouse: true; text: "An answer to select" }
        }
    }
    Component { id: pageComponent; Rectangle { anchors.fill: parent; color: AppThemes.current.background } }
    Component { id: emojiHeadingComponent; EmojiHeading { width: 400; emoji: "🙋\u200D♂️"; title: "User Interaction" } }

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

        // A decision (no way out but its buttons) ignores a click outside and Esc.
        function test_decisionIgnoresOutsideTapAndEscape() {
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

        SignalSpy { id: rejectedSpy; signalName: "rejected" }

        // One with a Cancel closes by a click outside, as declined.
        function test_outsideTapClosesADialogWithACancel() {
            const dialog = createTemporaryObject(cancellableDialogComponent, root, { message: "Leave now?" });
            rejectedSpy.target = dialog;
            rejectedSpy.clear();
            dialog.open();
            tryCompare(dialog, "opened", true);
            mouseClick(root, 5, 5);
            tryCompare(dialog, "visible", false);
            compare(rejectedSpy.count, 1);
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
            compare(card.color.a, 1, "the screen behind does not show through");
            compare(title.text, "အသိပေးချက်");
            verify(title.font.bold);
            verify(title.mapToItem(host, 0, 0).y < message.mapToItem(host, 0, 0).y);
            verify(card.mapToItem(host, 0, 0).y < host.height / 2, "floats at the top by default");
            compare(findChild(host, "snackbarTimer").interval, 3000);
            tryCompare(card, "visible", false, 6000);
        }

        function test_bottomAndColouredVariants() {
            const host = createTemporaryObject(snackbarComponent, root);
            host.show("Error", "Download failed", { position: "bottom", tone: "error" });
            const card = findChild(host, "snackbar");
            tryCompare(card, "opacity", 1);
            verify(card.mapToItem(host, 0, 0).y > host.height / 2);
            verify(card.color.r > card.color.g, "error tone is red");
            host.show("Done", "Saved", { tone: "success" });
            verify(card.color.g > card.color.r, "success tone is green");
            tryVerify(() => card.mapToItem(host, 0, 0).y < host.height / 2, 1000, "a new snackbar goes back to the top");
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
        name: "WindowNavigationKeys"
        when: windowShown

        function test_backKeysAndTheMouseBackButtonGoBack() {
            const screen = createTemporaryObject(windowKeysComponent, root);
            keyClick(Qt.Key_Escape);
            compare(screen.backs, 1);
            keyClick(Qt.Key_Left, Qt.AltModifier);
            compare(screen.backs, 2);
            mouseClick(screen, 300, 300, Qt.BackButton);
            compare(screen.backs, 3);
        }

        // Esc while typing leaves the field instead of the screen; a selected answer is not typed in.
        function test_escapeLeavesATextFieldFirstButNotASelectedAnswer() {
            const screen = createTemporaryObject(windowKeysComponent, root);
            screen.field.forceActiveFocus();
            keyClick(Qt.Key_Escape);
            verify(!screen.field.activeFocus);
            compare(screen.backs, 0);
            keyClick(Qt.Key_Escape);
            compare(screen.backs, 1);
            mouseDoubleClickSequence(screen.answer, 20, 8);
            verify(screen.answer.activeFocus);
            keyClick(Qt.Key_Escape);
            compare(screen.backs, 2);
        }

        // The top dialog or sheet takes back first, as far as its own rule lets it close.
        function test_openDialogsAndSheetsTakeBackFirst() {
            const screen = createTemporaryObject(windowKeysComponent, root);
            const cancellable = createTemporaryObject(cancellableDialogComponent, root, { message: "Leave now?" });
            cancellable.open();
            tryCompare(cancellable, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(cancellable, "visible", false);
            compare(screen.backs, 0);

            const decision = createTemporaryObject(dialogComponent, root, { message: "Retry?" });
            decision.open();
            tryCompare(decision, "opened", true);
            keyClick(Qt.Key_Escape);
            keyClick(Qt.Key_Left, Qt.AltModifier);
            wait(50);
            verify(decision.visible);
            compare(screen.backs, 0);
            decision.accept();
            tryCompare(decision, "visible", false);

            const sheet = createTemporaryObject(sheetComponent, root, { heading: "Server ရွေးချယ်ပါ", choices: [{ key: 1, title: "Server 1" }] });
            sheet.open();
            tryCompare(sheet, "opened", true);
            mouseClick(root, 300, 300, Qt.BackButton);
            tryCompare(sheet, "visible", false);
            compare(screen.backs, 0);
            keyClick(Qt.Key_Escape);
            compare(screen.backs, 1);
        }

        function test_reloadKeysReachTheScreenInFront() {
            const screen = createTemporaryObject(windowKeysComponent, root);
            keyClick(Qt.Key_F5);
            compare(screen.reloads, 1);
            keyClick(Qt.Key_R, Qt.ControlModifier);
            compare(screen.reloads, 2);
            const dialog = createTemporaryObject(dialogComponent, root, { message: "Retry?" });
            dialog.open();
            tryCompare(dialog, "opened", true);
            keyClick(Qt.Key_F5);
            compare(screen.reloads, 2, "nothing reloads under an open dialog");
            dialog.accept();
            tryCompare(dialog, "visible", false);
        }
    }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        function test_fallbackWhenThePictureCannotBeLoaded() {
            const image = createTemporaryObject(imageComponent, root, { source: "http://127.0.0.1:1/poster.png" });
            tryCompare(image, "status", Image.Error);
            verify(findChild(image, "networkImageFallback").visible);
        }

        // Only web pictures load: a local path from the service is never opened.
        function test_fallbackForAddressesThatAreNotWeb() {
            const image = createTemporaryObject(imageComponent, root, { source: "file:///etc/hostname" });
            wait(50);
            compare(image.status, Image.Null);
            verify(findChild(image, "networkImageFallback").visible);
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

        SignalSpy { id: snackbarSpy; target: Snackbars; signalName: "requested" }

        // Until a route's screen exists (or when it fails to build) the user is told so.
        function test_routeThatCannotOpenSaysSo_data() {
            return [
                { tag: "unknown route", open: () => Navigator.pushNamed("/no-such-route") },
                { tag: "screen file missing", open: () => Navigator.pushScreen("NoSuchScreen", {}) }
            ];
        }
        function test_routeThatCannotOpenSaysSo(data) {
            const stack = createTemporaryObject(stackComponent, root);
            Navigator.replaceAllNamed("/splash");
            snackbarSpy.clear();
            data.open();
            compare(stack.depth, 1);
            compare(snackbarSpy.count, 1);
            compare(snackbarSpy.signalArguments[0][1], "This screen cannot be opened yet.");
        }

        function test_followsTheNavigator() {
            const stack = createTemporaryObject(stackComponent, root);
            Navigator.replaceAllNamed("/splash");
            compare(stack.depth, 1);
            compare(stack.currentItem.objectName, "splashScreen");
            // A screen whose file does not exist is reported and dropped from the stack.
            Navigator.pushScreen("NoSuchScreen", {});
            compare(stack.depth, 1);
            compare(Navigator.depth, 1);
        }

        SignalSpy { id: routeFailedSpy; target: Navigator; signalName: "routeFailed" }

        function test_failedScreenKeepsWhatIsShown() {
            const stack = createTemporaryObject(stackComponent, root);
            // Screens that stay put (the splash moves on by itself).
            Navigator.replaceAllNamed("/login");
            Navigator.pushNamed("/register");
            tryCompare(stack, "busy", false);
            const shown = stack.currentItem;
            routeFailedSpy.clear();
            // Each way of opening a screen that cannot be opened (a route without its title,
            // a screen that cannot be built) leaves both stacks as they were.
            verify(!Navigator.replaceAllNamed("/series-detail", "not a title"));
            verify(!Navigator.replaceCurrentNamed("/series-detail", "not a title"));
            verify(!Navigator.pushNamed("/series-detail", "not a title"));
            Navigator.pushScreen("NoSuchScreen", {});
            Navigator.replaceCurrentScreen("NoSuchScreen", {});
            compare(routeFailedSpy.count, 5);
            compare(stack.depth, 2);
            compare(Navigator.depth, 2);
            compare(stack.currentItem, shown);
            // Back still works.
            verify(Navigator.pop());
            tryCompare(stack, "busy", false);
            compare(stack.depth, 1);
            compare(stack.currentItem.objectName, "loginScreen");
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

    TestCase {
        name: "AppTextField"
        when: windowShown

        function test_placeholderIsDrawn_data() {
            return [
                { tag: "text field", component: textFieldComponent, placeholder: "သင်၏အမည်ကိုထည့်ပါ" },
                { tag: "password field", component: passwordFieldComponent, placeholder: "********" }
            ];
        }
        function test_placeholderIsDrawn(data) {
            const item = createTemporaryObject(data.component, root, { placeholderText: data.placeholder });
            const shown = [];
            for (let i = 0; i < item.field.children.length; ++i) {
                const child = item.field.children[i];
                if (child.text === data.placeholder && child.visible && child.width > 0 && child.opacity > 0)
                    shown.push(child);
            }
            compare(shown.length, 1, "the placeholder is drawn inside the field");
            item.text = "typed";
            verify(!shown[0].visible, "and hidden once there is text");
        }

        function test_passwordToggleStaysInsideTheField() {
            const item = createTemporaryObject(passwordFieldComponent, root, { objectName: "pw" });
            const toggle = findChild(item, "pwToggle");
            verify(toggle);
            compare(toggle.parent, item.field);
            verify(toggle.x + toggle.width <= item.field.width);
        }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function drawnText(item, text) {
            if (item.text === text && item.font !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = drawnText(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        // The style capitalises button texts; ours show exactly as written.
        function test_textsShowAsWritten_data() {
            return [
                { tag: "TextButton", component: textButtonComponent },
                { tag: "PrimaryButton", component: primaryButtonComponent },
                { tag: "DangerButton", component: dangerButtonComponent },
                { tag: "OutlinedButton", component: outlinedButtonComponent },
                { tag: "AppDialog's buttons", component: dialogComponent, button: Dialog.Ok }
            ];
        }
        function test_textsShowAsWritten(data) {
            let button = createTemporaryObject(data.component, root);
            if (data.button !== undefined) {
                button.open();
                tryCompare(button, "opened", true);
                button = button.standardButton(data.button);
            }
            verify(button);
            compare(button.font.capitalization, Font.MixedCase);
            const drawn = drawnText(button.contentItem, button.text);
            verify(drawn, "the item that draws " + button.text);
            compare(drawn.font.capitalization, Font.MixedCase);
        }

        // While busy a small ring in the label's colour takes the icon's place; without an
        // icon it takes the label's.
        function test_busyRing_data() {
            return [
                { tag: "PrimaryButton", component: primaryButtonComponent, labelShown: false,
                  ringColour: () => AppThemes.current.buttonText },
                { tag: "PrimaryButton with icon", component: iconButtonComponent, labelShown: true,
                  ringColour: () => AppThemes.current.buttonText },
                { tag: "OutlinedButton", component: outlinedButtonComponent, labelShown: true,
                  ringColour: () => AppThemes.current.bodyLarge }
            ];
        }
        // Equal to 8-bit precision: the ring's colour passes through an 8-bit form.
        function sameColour(a, b) {
            return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
                    && Math.abs(a.a - b.a) < 0.01;
        }
        function test_busyRing(data) {
            const button = createTemporaryObject(data.component, root, { busy: true });
            const ring = findChild(button, "buttonBusy");
            verify(ring.visible);
            verify(ring.width <= 24 && ring.height <= 24, ring.width + "x" + ring.height);
            verify(sameColour(ring.contentItem.color, data.ringColour()), String(ring.contentItem.color));
            verify(!Qt.colorEqual(ring.contentItem.color, AppThemes.current.buttonBackground));
            compare(drawnText(button.contentItem, button.text).visible, data.labelShown);
        }
    }

    TestCase {
        name: "Layers"
        when: windowShown

        function colourAt(x: real, y: real): color {
            const image = grabImage(root);
            return image.pixel(x, y);
        }
        function distance(a: color, b: color): real {
            return Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b));
        }

        // A snackbar stays on top of a dialog and its dim layer, whichever opened first.
        function test_snackbarAboveDialogsAndSheets_data() {
            return [
                { tag: "dialog", component: dialogComponent, properties: { message: "Retry?" } },
                { tag: "sheet", component: sheetComponent, properties: { heading: "Server", choices: [{ key: 1, title: "One" }] } }
            ];
        }
        function test_snackbarAboveDialogsAndSheets(data) {
            createTemporaryObject(pageComponent, root);
            const host = createTemporaryObject(snackbarComponent, root);
            host.show("Error", "Something failed", { tone: "error", duration: 20000 });
            const card = findChild(host, "snackbar");
            tryCompare(card, "opacity", 1);
            const centre = card.mapToItem(root, 8, card.height / 2);
            const alone = colourAt(centre.x, centre.y);

            const popup = createTemporaryObject(data.component, root, data.properties);
            popup.open();
            tryCompare(popup, "opened", true);
            wait(300); // the dim layer fades in
            verify(distance(colourAt(centre.x, centre.y), alone) < 0.05, "the snackbar is not dimmed");

            // Shown again while the dialog is already up: still on top.
            host.hide();
            tryCompare(card, "opacity", 0);
            host.show("Error", "Again", { tone: "error", duration: 20000 });
            tryCompare(card, "opacity", 1);
            verify(distance(colourAt(centre.x, centre.y), alone) < 0.05, "a later snackbar is on top too");
            popup.close();
        }

        // The dim layer behind a dialog darkens the page in both themes.
        function test_dimLayerDarkens_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ];
        }
        function test_dimLayerDarkens(data) {
            if (ThemeController.isDarkMode !== data.dark)
                ThemeController.switchTheme();
            createTemporaryObject(pageComponent, root);
            wait(50);
            const page = colourAt(4, 4);
            const dialog = createTemporaryObject(dialogComponent, root, { message: "Retry?" });
            dialog.open();
            tryCompare(dialog, "opened", true);
            wait(300);
            const dimmed = colourAt(4, 4);
            verify(dimmed.r <= page.r && dimmed.g <= page.g && dimmed.b <= page.b,
                   "dimmed " + dimmed + " over page " + page);
            verify(dimmed.r + dimmed.g + dimmed.b < page.r + page.g + page.b || page.r + page.g + page.b < 0.05);
            dialog.close();
            if (data.dark)
                ThemeController.switchTheme();
        }
    }

    TestCase {
        name: "EmojiHeading"
        when: windowShown

        TextMetrics { id: oneEmoji; font.family: Fonts.emoji; text: "🙋" }

        // The man raising a hand is one picture, not a person followed by a male sign, and
        // the heading still reads as its whole text.
        function test_joinedEmojiIsOneGlyph() {
            const heading = createTemporaryObject(emojiHeadingComponent, root);
            compare(heading.text, "🙋\u200D♂️ User Interaction");
            compare(heading.Accessible.name, heading.text);
            const mark = findChild(heading, "headingEmoji");
            verify(mark);
            oneEmoji.font.pixelSize = mark.font.pixelSize;
            verify(mark.contentWidth > 0);
            fuzzyCompare(mark.contentWidth, oneEmoji.advanceWidth, 2);
        }
    }
}
