import QtQuick
import QtTest
import Zentri

// Title cards: titles drawn literally, badges by the title's fields, a tap opening the detail
// screen (not built yet: the navigator reports it and nothing breaks).
Item {
    id: root
    width: 800
    height: 600

    Component { id: movieCardComponent; PosterCard { width: 190; height: 300 } }
    Component { id: seriesCardComponent; PosterCard { width: 190; height: 300 } }
    Component { id: editorMovieCardComponent; EditorChoiceCard { width: 180; height: 300 } }
    // An actor's grid cell: the poster fills what the title's two lines leave.
    Component {
        id: actorGridCardComponent
        PosterCard { width: 160; height: 280; fixedPosterRatio: false; raised: true; titleLines: 2 }
    }
    Component { id: stackComponent; ScreenStack { anchors.fill: parent } }

    SignalSpy { id: failedSpy; target: Navigator; signalName: "routeFailed" }

    TestCase {
        name: "TitleCards"
        when: windowShown

        function badge(card, name) {
            return findChild(card, name);
        }
        // A card's title from a service record, read as the lists read them.
        function movie(record) {
            return { title: TitleViews.fromRecord(record, false) };
        }
        function series(record) {
            return { title: TitleViews.fromRecord(record, true) };
        }

        // A title that wraps to two lines leaves the poster as tall as a short title's neighbour.
        function test_gridPostersKeepOneHeightWhateverTheTitle() {
            const shortTitle = createTemporaryObject(actorGridCardComponent, root,
                movie({ id: 3, movietitle: "Up", movieyear: "2009", image: "" }));
            const longTitle = createTemporaryObject(actorGridCardComponent, root,
                movie({ id: 4, movietitle: "The Extraordinarily Long Title of a Film", movieyear: "2011", image: "" }));
            verify(findChild(longTitle, "cardTitle").lineCount === 2);
            compare(findChild(longTitle, "cardPoster").height, findChild(shortTitle, "cardPoster").height);
            const title = findChild(longTitle, "cardTitle");
            verify(title.y + title.height <= longTitle.height, "the year line is not clipped");
        }

        function test_titleIsDrawnLiterally() {
            const card = createTemporaryObject(movieCardComponent, root,
                movie({ id: 1, movietitle: "<b>Bold</b> &amp; <i>x</i>", movieyear: "2024", image: "" }));
            const title = findChild(card, "cardTitle");
            compare(title.text, "<b>Bold</b> &amp; <i>x</i> (2024)");
            compare(title.textFormat, Text.PlainText);
        }

        function test_movieBadges_data() {
            return [
                { tag: "4k in any case and HQ side by side", record: { quality: "Web 4k", available_hq: true, imdb: "7.9" },
                  fourK: true, hq: true, hqLeft: 42, rating: "7.9" },
                { tag: "4K in capitals without HQ", record: { quality: "4K", available_hq: false },
                  fourK: true, hq: false, rating: "N/A" },
                { tag: "HQ alone at the left edge", record: { available_hq: true },
                  fourK: false, hq: true, hqLeft: 8, rating: "N/A" },
                { tag: "no badges but the rating", record: { quality: "1080p", imdb: "5.0" },
                  fourK: false, hq: false, rating: "5.0" },
            ];
        }
        function test_movieBadges(data) {
            const record = Object.assign({ id: 2, movietitle: "A", movieyear: "2020", image: "" }, data.record);
            const card = createTemporaryObject(movieCardComponent, root, movie(record));
            compare(badge(card, "fourKBadge").visible, data.fourK);
            compare(badge(card, "hqBadge").visible, data.hq);
            if (data.hq) {
                const poster = findChild(card, "cardPoster");
                compare(badge(card, "hqBadge").x - poster.x, data.hqLeft);
            }
            verify(badge(card, "ratingBadge").visible);
            compare(badge(card, "ratingBadge").text, data.rating);
            verify(!badge(card, "seasonBadge").visible);
        }

        function test_editorCardShowsRatingOnlyWhenPresent() {
            const without = createTemporaryObject(editorMovieCardComponent, root,
                movie({ id: 3, movietitle: "B", movieyear: "2021", image: "" }));
            verify(!badge(without, "ratingBadge").visible);
            const rated = createTemporaryObject(editorMovieCardComponent, root,
                movie({ id: 4, movietitle: "C", movieyear: "2021", image: "", imdb: "8.1" }));
            verify(rated.visible && badge(rated, "ratingBadge").visible);
            compare(badge(rated, "ratingBadge").text, "8.1");
        }

        function test_seasonBadge_data() {
            return [
                { tag: "complete", season: 0, label: "Complete", colour: "#4caf50" },
                { tag: "ongoing", season: 99, label: "Ongoing", colour: "#00bcd4" },
                { tag: "a season", season: 3, label: "Season 3", colour: "#e91e63" },
                { tag: "none", season: undefined },
            ];
        }
        function test_seasonBadge(data) {
            const record = { id: 5, seriestitle: "S", seriesyear: "2019", image: "" };
            if (data.season !== undefined)
                record.seasonnumber = data.season;
            const card = createTemporaryObject(seriesCardComponent, root, series(record));
            const season = badge(card, "seasonBadge");
            compare(season.visible, data.season !== undefined);
            verify(!badge(card, "ratingBadge").visible);
            verify(!badge(card, "fourKBadge").visible);
            if (data.season !== undefined) {
                compare(season.text, data.label);
                compare(season.color.toString(), data.colour);
            }
        }

        function test_tapOpensTheDetailScreenByItsId_data() {
            return [
                { tag: "movie", component: movieCardComponent, record: { id: 41, movietitle: "M", movieyear: "1", image: "" },
                  isSeries: false, screen: "MovieDetailScreen" },
                { tag: "series", component: seriesCardComponent, record: { id: 42, seriestitle: "S", seriesyear: "1", image: "" },
                  isSeries: true, screen: "SeriesDetailScreen" },
            ];
        }
        function test_tapOpensTheDetailScreenByItsId(data) {
            const stack = createTemporaryObject(stackComponent, root);
            Navigator.replaceAllNamed("/categories");
            const depth = Navigator.depth;
            failedSpy.clear();
            const card = createTemporaryObject(data.component, root,
                data.isSeries ? series(data.record) : movie(data.record));
            card.z = 10;
            mouseClick(card);
            compare(failedSpy.count, 0);
            compare(Navigator.depth, depth + 1);
            compare(Navigator.currentScreen, data.screen);
            tryVerify(() => stack.currentItem && stack.currentItem.objectName !== "");
            compare(Number(data.screen === "MovieDetailScreen" ? stack.currentItem.movieId : stack.currentItem.seriesId),
                    data.record.id);
        }
    }
}
