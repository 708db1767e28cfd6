import QtQuick
import QtTest
import Zentri

// The hub's carousel turns by itself only while someone is at the window.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: carouselComponent
        BannerCarousel {
            width: 600
            banners: [{ title: "One" }, { title: "Two" }, { title: "Three" }]
            // Short enough to see several turns and the rest within a second.
            advanceInterval: 120
            idleLimit: 700
        }
    }

    TestCase {
        name: "BannerCarousel"
        when: windowShown

        SignalSpy { id: turns; signalName: "currentIndexChanged" }

        function watched(properties) {
            const carousel = createTemporaryObject(carouselComponent, root, properties);
            turns.target = carousel;
            turns.clear();
            return carousel;
        }
        // Waits for the next turn of the carousel; false when none came within a second.
        function advances(): bool {
            const from = turns.count;
            const until = Date.now() + 1000;
            while (turns.count === from && Date.now() < until)
                wait(20);
            return turns.count > from;
        }
        function restsThenHoldsStill(carousel): void {
            tryCompare(findChild(carousel, "bannerTimer"), "running", false, 3000);
            const seen = turns.count;
            wait(500);
            compare(turns.count, seen, "the carousel turned while nobody used the window");
        }

        function test_restsWhenIdleAndTurnsAgainOnInput_data() {
            return [
                { tag: "mouse move", give: () => mouseMove(root, 10, 10) },
                { tag: "key", give: () => keyClick(Qt.Key_Shift) },
                { tag: "wheel", give: () => mouseWheel(root, 20, 20, 0, -120) },
            ];
        }
        function test_restsWhenIdleAndTurnsAgainOnInput(data) {
            const carousel = watched({});
            mouseMove(root, 5, 5);
            verify(advances(), "the carousel did not turn by itself");
            restsThenHoldsStill(carousel);
            data.give();
            verify(advances(), "input did not wake the carousel");
        }
    }
}
