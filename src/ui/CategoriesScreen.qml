pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The hub: announcement banners, then the tiles that open every part of the application.
Page {
    id: root
    objectName: "categoriesScreen"
    background: Rectangle { color: AppThemes.current.background }

    readonly property var entertainmentItems: [
        { iconAsset: "qrc:/assets/icons/movies.png", title: "Movies" },
        { iconAsset: "qrc:/assets/icons/series.png", title: "Series" },
        { iconAsset: "qrc:/assets/icons/variety.png", title: "Variety Show" },
        { iconAsset: "qrc:/assets/icons/trending_movies.png", title: "Trending Movies" },
        { iconAsset: "qrc:/assets/icons/trending_series.png", title: "Trending Series" },
        { iconAsset: "qrc:/assets/icons/oscar.png", title: "Oscar Movies" },
        { iconAsset: "qrc:/assets/icons/actor.png", title: "Actor" },
        { iconAsset: "qrc:/assets/icons/choose.png", title: "Editor's Choice" },
        { iconAsset: "qrc:/assets/icons/tv.png", title: "TV Channel" },
        { iconAsset: "qrc:/assets/icons/movie_request.png", title: "Movie Request" },
    ]
    readonly property var footballItems: [
        { iconAsset: "qrc:/assets/icons/football_live.png", title: "Live Football" },
        { iconAsset: "qrc:/assets/icons/football_replay.png", title: "Football Replay" },
        { iconAsset: "qrc:/assets/icons/highlight.png", title: "Highlight" },
    ]
    readonly property var userInteractionItems: [
        { iconAsset: "qrc:/assets/icons/gemini.png", title: "Ask AI" },
        { iconAsset: "qrc:/assets/icons/box.png", title: "Mystery Box" },
        { iconAsset: "qrc:/assets/icons/download.png", title: "Download Manager" },
        { iconAsset: "qrc:/assets/icons/ai_support.png", title: "AI Support" },
    ]
    readonly property var routesByLabel: ({
        "Movies": "/movies",
        "Series": "/series",
        "Actor": "/actors",
        "TV Channel": "/tv-channels",
        "Movie Request": "/movie-request",
        "Live Football": "/football-live",
        "Football Replay": "/football-replay",
        "Highlight": "/football-highlight",
        "Ask AI": "/ask-ai",
        "Mystery Box": "/mystery-box",
        "Download Manager": "/download-manager",
        "AI Support": "/support-ai",
    })

    // The one action behind every tile, chosen by its label.
    function navigateTo(label: string): void {
        if (label.indexOf("Editor") >= 0) {
            Navigator.pushNamed("/editor-choice");
        } else if (label === "Variety Show") {
            Navigator.pushNamed("/series-category", { title: "Variety Show", category: SeriesCategory.Variety });
        } else if (label === "Oscar Movies") {
            Navigator.pushNamed("/movie-category", { title: "Oscar Movies", category: MovieCategory.Oscar });
        } else if (label === "Trending Movies") {
            Navigator.pushNamed("/trending-movies");
        } else if (label === "Trending Series") {
            Navigator.pushNamed("/trending-series");
        } else if (root.routesByLabel[label] !== undefined) {
            Navigator.pushNamed(root.routesByLabel[label]);
        }
    }

    function launchUrl(banner: var): void {
        if (!banner || typeof banner.link !== "string")
            return;
        LinkOpener.openWebLink(banner.link);
    }

    TutorialBanners { id: banners }

    function reload(): void { banners.reload(); }

    header: CenteredTopBar {
        centre: Row {
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: 30
                width: 30
                source: "qrc:/assets/icons/zentriicon.png"
                sourceSize.width: 60
                sourceSize.height: 60
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Zentri Movie"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.topBarTitleSize
                color: AppThemes.current.topBarTitle
            }
        }
        ThemeToggleButton {}
    }

    Flickable {
        id: flick
        objectName: "categoriesFlickable"
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: 24
            width: flick.width - 48
            spacing: 16

            BannerCarousel {
                objectName: "bannerCarousel"
                width: parent.width
                height: implicitHeight
                banners: banners.banners
                loading: banners.loading || !banners.hasAnswer
                errorText: banners.errorText
                windowWidth: root.Window.window ? root.Window.window.width : width
                // Stops while another screen covers the hub or the window is hidden.
                running: root.StackView.status === StackView.Active && root.visible
                         && root.Window.window !== null && root.Window.window.visibility !== Window.Minimized
                         && root.Window.window.visibility !== Window.Hidden
                onBannerActivated: banner => root.launchUrl(banner)
            }

            Repeater {
                model: [
                    { emoji: "🎬", heading: "Entertainment", items: root.entertainmentItems, key: "entertainment" },
                    { emoji: "⚽", heading: "Football", items: root.footballItems, key: "football" },
                    { emoji: "🙋\u200D♂️", heading: "User Interaction", items: root.userInteractionItems, key: "userInteraction" },
                ]
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: "section_" + section.modelData.key
                    width: body.width
                    spacing: 12
                    visible: section.modelData.items.length > 0

                    readonly property int columns: Math.max(1, Math.ceil((width + 12) / (110 + 12)))
                    readonly property real tileWidth: (width - (columns - 1) * 12) / columns

                    EmojiHeading {
                        objectName: "sectionHeading"
                        width: parent.width
                        emoji: section.modelData.emoji
                        title: section.modelData.heading
                    }
                    Grid {
                        columns: section.columns
                        columnSpacing: 12
                        rowSpacing: 12
                        Repeater {
                            model: section.modelData.items
                            delegate: CategoryTile {
                                required property var modelData
                                objectName: "tile_" + modelData.title
                                iconAsset: modelData.iconAsset
                                title: modelData.title
                                width: section.tileWidth
                                height: section.tileWidth / 0.85
                                onActivated: root.navigateTo(modelData.title)
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 50 - body.spacing }
        }
    }
}
