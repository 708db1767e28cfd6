import QtQuick
import QtTest
import Zentri

// Screens that scroll: the home screen's pull to refresh (what the mark shows is what
// happens on release) and the login form passing under the transparent top bar.
Item {
    id: root
    width: 800
    height: 700

    Component {
        id: screenComponent
        HomeScreen { width: 800; height: 700 }
    }
    Component {
        id: loginComponent
        LoginScreen { width: 800; height: 420 }
    }

    TestCase {
        name: "HomeScreen"
        when: windowShown

        SignalSpy { id: refreshSpy; target: AuthController; signalName: "refreshingChanged" }

        function test_pullToRefresh_data() {
            return [
                { tag: "short pull", drag: 40, refreshes: false },
                { tag: "mouse drag of 120 px", drag: 120, refreshes: true }
            ];
        }
        function test_pullToRefresh(data) {
            const screen = createTemporaryObject(screenComponent, root);
            const flick = findChild(screen, "homeFlickable");
            const mark = findChild(screen, "refreshIndicator");
            tryCompare(AuthController, "refreshing", false);
            refreshSpy.clear();

            // A mouse reports a drag in small steps.
            mousePress(flick, 400, 100);
            const steps = data.drag / 5;
            for (let i = 1; i <= steps; ++i)
                mouseMove(flick, 400, 100 + 5 * i, 10);
            verify(mark.visible, "the mark follows the pull");
            compare(mark.armed, data.refreshes, "the mark shows whether letting go refreshes");
            mouseRelease(flick, 400, 100 + data.drag);
            compare(refreshSpy.count > 0, data.refreshes);
            tryCompare(AuthController, "refreshing", false, 10000);
            tryCompare(flick, "contentY", 0, 3000);
            verify(!mark.visible);
        }
    }

    TestCase {
        name: "LoginScrolled"
        when: windowShown

        // Scrolled, the form passes under the top bar without showing through it.
        function test_scrolledFormStaysBelowTheTopBar() {
            const screen = createTemporaryObject(loginComponent, root);
            const flick = findChild(screen, "loginFlickable");
            verify(flick.contentHeight > flick.height + 150);
            waitForRendering(screen);
            const header = screen.header;
            const before = grabImage(screen);
            flick.contentY = 150;
            waitForRendering(screen);
            const after = grabImage(screen);
            let changed = 0;
            for (let x = 0; x < header.width; x += 3) {
                for (let y = 0; y < header.height; y += 2) {
                    if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y)))
                        ++changed;
                }
            }
            compare(changed, 0, "the top bar looks the same scrolled");
        }
    }
}
