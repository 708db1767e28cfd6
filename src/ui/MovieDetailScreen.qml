pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Everything about one movie, and where its playback and download start: the record, its
// cast and related movies (shared per key with any other screen showing them), Watch and
// Download through the shared play road, and the AI summary.
Page {
    id: root
    objectName: "movieDetailScreen"
    // The movie's id; anything but a whole number above 0 fails with "Invalid Movie ID".
    property var movieId: 0

    readonly property var movie: detail.hasValue ? detail.value : ({})
    readonly property bool hq: root.movie.available_hq === true
    readonly property alias road: road
    readonly property alias sheets: sheets

    function textOf(value: var, fallback: string): string {
        return value !== undefined && value !== null ? String(value) : fallback;
    }
    function watch(): void {
        if (root.hq)
            sheets.askQuality(false, root.textOf(root.movie.hq_name, ""));
        else
            road.playMovie(root.movie.id, root.movie.movietitle, root.movie.movieyear, false);
    }
    function download(): void {
        if (root.hq)
            sheets.askQuality(true, root.textOf(root.movie.hq_name, ""));
        else
            road.downloadMovie(root.movie.id, false);
    }

    background: Rectangle { color: AppThemes.current.background }

    function reload(): void {
        detail.reload();
        if (related.active)
            related.reload();
        if (cast.active)
            cast.reload();
    }

    TitleEntry { id: detail; kind: TitleEntry.MovieDetail; key: root.movieId ?? 0 }
    TitleEntry {
        id: related
        kind: TitleEntry.RelatedMovies
        active: detail.hasValue
        leaveOut: root.movieId
        key: root.textOf(root.movie.moviegenres, "")
    }
    TitleEntry {
        id: cast
        kind: TitleEntry.MovieCast
        active: detail.hasValue
        key: ({ title: root.textOf(root.movie.movietitle, ""), year: root.textOf(root.movie.movieyear, "") })
    }
    PlayRoad { id: road }
    TitleSummary {
        id: summary
        onReady: markdown => summaryDialog.showSummary(markdown)
    }
    PlayRoadSheets {
        id: sheets
        road: road
        onQualityChosen: (hq, forDownload) => {
            if (forDownload)
                road.downloadMovie(root.movie.id, hq);
            else
                road.playMovie(root.movie.id, root.movie.movietitle, root.movie.movieyear, hq);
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
            onClicked: summary.fetchMovie(root.movie.movietitle, root.movie.movieyear)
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
                        source: root.textOf(root.movie.image, "")
                    }
                    PosterCorners { anchors.fill: parent }
                    TitleBadge {
                        id: fourK
                        objectName: "fourKBadge"
                        visible: root.textOf(root.movie.quality, "").toLowerCase().indexOf("4k") >= 0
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
                        text: root.textOf(root.movie.movietitle, "")
                        wrapMode: Text.Wrap
                        font.family: Fonts.title
                        font.bold: true
                        font.pixelSize: AppThemes.textHeadline
                        color: AppThemes.current.bodyLarge
                    }
                    DetailHeaderLine {
                        Layout.fillWidth: true
                        fill: true
                        text: root.textOf(root.movie.movieyear, "") + " • " + root.textOf(root.movie.moviegenres, "N/A")
                    }
                    QualityChip {
                        visible: typeof root.movie.quality === "string"
                        color: visible ? TitleLabels.getColor(root.movie.quality) : "transparent"
                        text: root.textOf(root.movie.quality, "")
                    }
                    RowLayout {
                        spacing: AppThemes.spacingSmall
                        DetailHeaderLine {
                            iconName: "star"
                            iconColor: "#FFA000"
                            text: root.textOf(root.movie.imdb, "N/A") + " / 10"
                        }
                        DetailHeaderLine {
                            readonly property string language: root.textOf(root.movie.language, "")
                            visible: language.length > 0
                            text: TitleLabels.flagSymbol(language) + " " + language
                        }
                    }
                    RowLayout {
                        spacing: AppThemes.spacing
                        DetailHeaderLine { iconName: "visibility"; text: root.textOf(root.movie.viewcount, "0") }
                        DetailHeaderLine { iconName: "download"; text: root.textOf(root.movie.downloadcount, "0") }
                        DetailHeaderLine { iconName: "storage"; text: root.textOf(root.movie.filesize, "N/A") }
                    }
                    QualityChip {
                        objectName: "audioChip"
                        visible: typeof root.movie.audio === "string" && root.movie.audio.indexOf("AAC") < 0
                        color: AppThemes.current.primary
                        textColor: AppThemes.current.textOnPrimary
                        iconName: "volume_up"
                        text: root.textOf(root.movie.audio, "")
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
            StorylineText { Layout.fillWidth: true; review: root.movie.review }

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
                          : related.hasValue && related.value.length === 0 ? "No related movies found." : ""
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
                    model: related.hasValue ? related.value : []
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
