import QtQuick
import QtTest
import Zentri

// Card menus: which entries each kind of card offers (signed out here), the right click, the
// menu key and Shift+F10 opening the same menu at the card and inside the window, Esc closing
// it and giving the keyboard back to the card, and the steps the entries take.
Item {
    id: root
    width: 700
    height: 500

    property episodeView anEpisode

    Component { id: cardComponent; PosterCard { width: 190; height: 300 } }
    Component {
        id: recentCardComponent
        PosterCard { width: 190; height: 300; recent: true; secondaryText: "ဖြတ်မည်"; secondaryIcon: "delete" }
    }
    Component { id: gridCardComponent; CategoryGridCard { width: 190; height: 300 } }
    Component { id: tileComponent; SearchResultTile { width: 400 } }
    Component { id: episodeComponent; EpisodeRow { width: 400; episode: root.anEpisode } }

    SignalSpy { id: pushSpy; target: Navigator; signalName: "pushRequested" }

    TestCase {
        name: "ContextMenus"
        when: windowShown

        function movie(record) {
            return { title: TitleViews.fromRecord(Object.assign({ id: 7, movietitle: "Dune", movieyear: "2021", image: "" },
                                                                record || {}), false) };
        }
        function series() {
            return { title: TitleViews.fromRecord({ id: 9, seriestitle: "Dark", seriesyear: "2017", image: "" }, true) };
        }
        function shownEntries(menu) {
            const names = [];
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i);
                if (entry.visible)
                    names.push(entry.objectName);
            }
            return names;
        }
        function entry(menu, name) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i);
            }
            return null;
        }
        function openByKey(card, key, modifiers) {
            card.forceActiveFocus();
            keyClick(key, modifiers);
            tryVerify(() => card.menu.instance && card.menu.instance.opened);
            return card.menu.instance;
        }
        function closeByEsc(card, menu) {
            keyClick(Qt.Key_Escape);
            tryVerify(() => !menu.visible);
            tryVerify(() => card.activeFocus, 1000, "the keyboard goes back to the card");
        }

        function test_entriesPerKind_data() {
            const catalogue = ["menuOpen", "menuWatch", "menuDownload", "menuFavorite"];
            return [
                { tag: "movie card", component: cardComponent, properties: movie(), shown: catalogue },
                { tag: "series card", component: cardComponent, properties: series(),
                  shown: ["menuOpen", "menuWatch", "menuFavorite"] },
                { tag: "search result", component: tileComponent, properties: movie(), shown: catalogue },
                { tag: "recently watched", component: recentCardComponent, properties: movie(),
                  shown: ["menuOpen", "menuExtra"], extra: "ဖြတ်မည်" },
                { tag: "grid movie with an Oscar", component: gridCardComponent,
                  properties: movie({ oscar_reason: "Best Picture" }), shown: catalogue.concat(["menuExtra"]),
                  extra: "Oscar Information" },
                { tag: "grid movie without one", component: gridCardComponent, properties: movie({ oscar_reason: "" }),
                  shown: catalogue },
            ];
        }
        function test_entriesPerKind(data) {
            const card = createTemporaryObject(data.component, root, data.properties);
            const menu = openByKey(card, Qt.Key_F10, Qt.ShiftModifier);
            compare(shownEntries(menu), data.shown);
            if (data.extra)
                compare(entry(menu, "menuExtra").text, data.extra);
            const favorite = entry(menu, "menuFavorite");
            if (data.shown.indexOf("menuFavorite") >= 0) {
                // Signed out: the heart's own prompt, on an entry that cannot act.
                verify(!favorite.enabled);
                compare(favorite.text, "Add to Favorites");
                compare(favorite.reason, "Please log in to add favorites.");
                compare(favorite.Accessible.description, "Please log in to add favorites.");
            }
            for (const name of data.shown)
                verify(entry(menu, name).Accessible.name.length > 0, name);
            compare(menu.currentIndex, 0, "opened by the keyboard, the first entry is highlighted");
            closeByEsc(card, menu);
        }

        // The menu key opens it at the card, not at the pointer, and it stays inside the window
        // even for a card in the corner.
        function test_menuKeyOpensAtTheCardInsideTheWindow() {
            const card = createTemporaryObject(cardComponent, root, movie());
            card.x = root.width - card.width;
            card.y = root.height - card.height;
            mouseMove(root, 5, 5);
            const menu = openByKey(card, Qt.Key_Menu);
            const topLeft = menu.contentItem.mapToItem(root, 0, 0);
            const cardTopLeft = card.mapToItem(root, 0, 0);
            verify(topLeft.x >= 0 && topLeft.y >= 0);
            verify(topLeft.x + menu.contentItem.width <= root.width && topLeft.y + menu.contentItem.height <= root.height,
                   "inside the window");
            verify(topLeft.x + menu.contentItem.width > cardTopLeft.x && topLeft.y + menu.contentItem.height > cardTopLeft.y,
                   "over the card, not at the pointer's corner");
            closeByEsc(card, menu);
        }

        function test_rightClickOpensAtThePointer() {
            const card = createTemporaryObject(cardComponent, root, movie());
            mouseClick(card, 30, 40, Qt.RightButton);
            tryVerify(() => card.menu.instance && card.menu.instance.opened);
            const menu = card.menu.instance;
            fuzzyCompare(menu.x, 30, 1);
            fuzzyCompare(menu.y, 40, 1);
            compare(menu.currentIndex, -1, "nothing highlighted under the pointer");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !menu.visible);
        }

        // Watch and Download open the movie's screen with the step to take there; a series'
        // Watch opens its screen, where its episodes are.
        function test_entriesOpenTheTitle_data() {
            return [
                { tag: "movie: watch", properties: movie(), entry: "menuWatch", screen: "MovieDetailScreen",
                  expected: { movieId: 7, start: "watch" } },
                { tag: "movie: download", properties: movie(), entry: "menuDownload", screen: "MovieDetailScreen",
                  expected: { movieId: 7, start: "download" } },
                { tag: "movie: open", properties: movie(), entry: "menuOpen", screen: "MovieDetailScreen",
                  expected: { movieId: 7 } },
                { tag: "series: watch", properties: series(), entry: "menuWatch", screen: "SeriesDetailScreen",
                  expected: { seriesId: 9 } },
            ];
        }
        function test_entriesOpenTheTitle(data) {
            Navigator.replaceAllNamed("/categories");
            const card = createTemporaryObject(cardComponent, root, data.properties);
            const menu = openByKey(card, Qt.Key_Menu);
            pushSpy.clear();
            const chosen = entry(menu, data.entry);
            mouseClick(chosen);
            compare(pushSpy.count, 1);
            compare(pushSpy.signalArguments[0][0], data.screen);
            const properties = pushSpy.signalArguments[0][1];
            compare(Object.keys(properties).sort(), Object.keys(data.expected).sort());
            for (const key in data.expected)
                compare(String(properties[key]), String(data.expected[key]), key);
            tryVerify(() => !menu.visible);
        }

        function test_episodeMenu_data() {
            return [
                { tag: "downloadable", downloadable: true, busy: false, shown: ["menuWatch", "menuDownload"] },
                { tag: "not downloadable", downloadable: false, busy: false, shown: ["menuWatch"] },
                { tag: "its link on the way", downloadable: true, busy: true, shown: ["menuWatch", "menuDownload"] },
            ];
        }
        function test_episodeMenu(data) {
            const row = createTemporaryObject(episodeComponent, root,
                                              { downloadable: data.downloadable, linkBusy: data.busy });
            const played = createTemporaryObject(signalSpyComponent, root, { target: row, signalName: "play" });
            const menu = openByKey(row, Qt.Key_F10, Qt.ShiftModifier);
            compare(shownEntries(menu), data.shown);
            for (const name of data.shown)
                compare(entry(menu, name).enabled, !data.busy, name);
            if (data.busy) {
                closeByEsc(row, menu);
                return;
            }
            keyClick(Qt.Key_Return);
            compare(played.count, 1);
            tryVerify(() => !menu.visible);
        }
    }

    Component { id: signalSpyComponent; SignalSpy {} }
}
