pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Everything about one movie, and where its playback and download start: its detail, its
// cast and related movies (shared per key with any other screen showing them), Watch and
// Download through the shared play road, and the AI summary.
Page {
    id: root
    objectName: "movieDetailScreen"
    // The movie's id; anything but a whole number above 0 fails with "Invalid Movie ID".
    property var movieId: 0
    // "watch" or "download": taken once the movie is read, as if its button had been pressed
    // (a card's menu opens the screen this way).
    property string start: ""

    readonly property titleDetailView movie: detail.detail
    readonly property titleView info: root.movie.title
    readonly property bool hq: root.info.hasHq
    readonly property alias road: road
    readonly property alias sheets: sheets

    function watch(): void {
        if (root.hq)
            sheets.askQuality(false, root.info.hqName);
        else
            road.playMovie(root.info.id, root.info.name, root.info.year, false);
    }
    function download(): void {
        if (root.hq)
            sheets.askQuality(true, root.info.hqName);
        else
            road.downloadMovie(root.info.id, false);
    }

    background: Rectangle { color: AppThemes.current.background }

    // The movie may already be read when the screen opens (another screen shares it).
    readonly property bool ready: detail.hasValue
    onReadyChanged: root.takeStart()
    Component.onCompleted: root.takeStart()
    function takeStart(): void {
        if (!root.ready || root.start.length === 0)
            return;
        const step = root.start;
        root.start = "";
        if (step === "download")
            root.download();
        else
            root.watch();
    }

    function reload(): void {
        detail.reload();
        if (related.active)
            related.reload();
        if (cast.active)
            cast.reload();
    }

    TitleDetail { id: detail; kind: TitleKind.Movie; titleId: root.movieId ?? 0 }
    RelatedTitles {
        id: related
        kind: TitleKind.Movie
        active: detail.hasValue
        leaveOut: root.movieId ?? 0
        genres: root.info.genres
    }
    TitleCast {
        id: cast
        kind: TitleKind.Movie
        active: detail.hasValue
        name: root.info.name
        year: root.info.year
    }
    PlayRoad { id: road; poster: root.info.poster }
    TitleSummary {
        id: summary
        onReady: markdown => summaryDialog.showSummary(markdown)
    }
    PlayRoadSheets {
        id: sheets
        road: road
        onQualityChosen: (hq, forDownload) => {
            if (forDownload)
                road.downloadMovie(root.info.id, hq);
            else
                road.playMovie(root.info.id, root.info.name, root.info.year, hq);
        }
    }
    SummaryDialog { id: summaryDialog }

    // A screen that leaves the stack opens nothing more.
    StackView.onRemoved: {
        road.cancel();
        summary.cancel();
    }

    header: TopBar {
        IconButton {
            objectName: "summaryButton"
            visible: detail.hasValue && !summary.busy
            iconName: "auto_awesome"
            tooltip: "Gemini မှ အကျဉ်းချုပ်"
            onClicked: summary.fetchMovie(root.info.name, root.info.year)
        }
        BusyIndicator {
            objectName: "summaryBusy"
            implicitWidth: 40
            implicitHeight: 40
            running: summary.busy
            visible: running
        }
        ThemeToggleButton {}
    }

    DetailShimmer {
        visible: detail.loading
        anchors.fill: parent
        anchors.margins: AppThemes.pageMargin
    }
    DetailErrorView {
        visible: !detail.loading && detail.error.length > 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        message: detail.errorMessage
        detail: detail.error
        onRetry: detail.reload()
    }

    Flickable {
        id: page
        objectName: "detailPage"
        visible: detail.hasValue
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: AppThemes.pageMargin
            y: 8
            width: page.width - 2 * AppThemes.pageMargin
            spacing: AppThemes.spacingLarge

            RowLayout {
                spacing: AppThemes.spacingLarge + 4
                Item {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 252
                    NetworkImage {
                        objectName: "detailPoster"
                        anchors.fill: parent
                        radius: 12
                        source: root.info.poster
                    }
                    PosterCorners { anchors.fill: parent }
                    TitleBadge {
                        id: fourK
                        objectName: "fourKBadge"
                        visible: root.info.fourK
                        x: 8
                        y: 8
                        fill: "#F44336"
                        text: "4K"
                    }
                    TitleBadge {
                        objectName: "hqBadge"
                        visible: root.hq
                        x: fourK.visible ? fourK.x + fourK.width + 6 : 8
                        y: 8
                        fill: "#2196F3"
                        text: "HQ"
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: AppThemes.spacingSmall
                    PlainLabel {
                        objectName: "detailTitle"
                        Layout.fillWidth: true
                        text: root.info.name
                        wrapMode: Text.Wrap
                        font.family: Fonts.title
                        font.bold: true
                        font.pixelSize: AppThemes.textHeadline
                        color: AppThemes.current.bodyLarge
                    }
                    DetailHeaderLine {
                        Layout.fillWidth: true
                        fill: true
                        text: root.info.year + " • " + (root.info.genres.length > 0 ? root.info.genres : "N/A")
                    }
                    QualityChip {
                        visible: root.info.quality.length > 0
                        color: visible ? TitleLabels.getColor(root.info.quality) : "transparent"
                        text: root.info.quality
                    }
                    RowLayout {
                        spacing: AppThemes.spacingSmall
                        DetailHeaderLine {
                            iconName: "star"
                            iconColor: "#FFA000"
                            text: (root.info.rating.length > 0 ? root.info.rating : "N/A") + " / 10"
                        }
                        DetailHeaderLine {
                            readonly property string language: root.info.language
                            visible: language.length > 0
                            text: TitleLabels.flagSymbol(language) + " " + language
                        }
                    }
                    RowLayout {
                        spacing: AppThemes.spacing
                        DetailHeaderLine { iconName: "visibility"; text: String(root.movie.viewCount) }
                        DetailHeaderLine { iconName: "download"; text: String(root.movie.downloadCount) }
                        DetailHeaderLine { iconName: "storage"; text: root.movie.fileSize.length > 0 ? root.movie.fileSize : "N/A" }
                    }
                    QualityChip {
                        objectName: "audioChip"
                        visible: root.movie.audio.length > 0 && root.movie.audio.indexOf("AAC") < 0
                        color: AppThemes.current.primary
                        textColor: AppThemes.current.textOnPrimary
                        iconName: "volume_up"
                        text: root.movie.audio
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                FavoriteButton {
                    titleId: Number.isInteger(root.movieId) ? root.movieId : 0
                    labelled: true
                }
                Item { Layout.fillWidth: true }
                DetailActionButton {
                    objectName: "watchButton"
                    iconName: "play_arrow"
                    label: "Watch"
                    busy: road.busy === PlayRoad.Link || road.busy === PlayRoad.HqLink
                    onActivated: root.watch()
                }
                Item { Layout.fillWidth: true }
                DetailActionButton {
                    objectName: "downloadButton"
                    iconName: "download"
                    label: "Download"
                    busy: road.busy === PlayRoad.Download || road.busy === PlayRoad.HqDownload
                    onActivated: root.download()
                }
                Item { Layout.fillWidth: true }
            }

            SectionHeading { text: "Storyline" }
            StorylineText { Layout.fillWidth: true; review: root.movie.hasStoryline ? root.movie.storyline : null }

            SectionHeading { text: "Cast & Actors" }
            CastRow { Layout.fillWidth: true; entry: cast }

            SectionHeading { text: "You May Also Like" }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                BusyIndicator { anchors.centerIn: parent; running: related.loading; visible: running }
                PlainLabel {
                    objectName: "relatedMessage"
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    visible: !related.loading && text.length > 0
                    text: related.error.length > 0 ? "Could not load related movies: " + related.errorMessage
                          : related.hasValue && related.titles.length === 0 ? "No related movies found." : ""
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                ListView {
                    id: relatedStrip
                    objectName: "relatedList"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    StripScroller { view: relatedStrip; arrowCentre: 130 }
                    spacing: AppThemes.spacingSmall
                    clip: true
                    model: related.titles
                    delegate: PosterCard {
                        required property titleView modelData
                        width: 180
                        title: modelData
                        showHq: false
                        replacesCurrent: true
                    }
                }
            }
        }
    }
}
