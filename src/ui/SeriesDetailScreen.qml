pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// One series with its episodes: where an episode is played or downloaded. Entries are shared
// per series with any other screen showing it; the series and its recently watched episodes
// are asked for afresh on every opening.
Page {
    id: root
    objectName: "seriesDetailScreen"
    // The series' id; anything but a whole number above 0 fails with "Invalid Series ID".
    property var seriesId: 0

    readonly property titleDetailView series: detail.detail
    readonly property titleView info: root.series.title
    readonly property var episodes: root.series.episodes
    readonly property bool downloadable: root.series.downloadable
    readonly property alias road: road

    function playEpisode(episode: episodeView): void {
        road.playEpisode(root.info.id, episode.id, root.info.name + " - " + episode.name, root.info.year);
    }
    function linkBusy(episodeId: var): bool {
        return road.busy === PlayRoad.Link && road.busyEpisodeId === Number(episodeId);
    }
    function downloadBusy(episodeId: var): bool {
        return road.busy === PlayRoad.Download && road.busyEpisodeId === Number(episodeId);
    }

    background: Rectangle { color: AppThemes.current.background }

    function reload(): void {
        detail.reload();
        recent.reload();
        if (related.active)
            related.reload();
        if (cast.active)
            cast.reload();
    }

    TitleDetail { id: detail; kind: TitleKind.Series; titleId: root.seriesId ?? 0 }
    RecentEpisodes { id: recent; seriesId: root.seriesId ?? 0 }
    RelatedTitles {
        id: related
        kind: TitleKind.Series
        active: detail.hasValue
        titleId: root.seriesId ?? 0
        leaveOut: root.seriesId ?? 0
    }
    TitleCast {
        id: cast
        kind: TitleKind.Series
        active: detail.hasValue
        name: root.info.name
        year: root.info.year
    }
    PlayRoad { id: road; poster: root.info.poster }
    TitleSummary {
        id: summary
        onReady: markdown => summaryDialog.showSummary(markdown)
    }
    PlayRoadSheets { id: sheets; road: road; vlcAllowed: root.downloadable }
    SummaryDialog { id: summaryDialog }

    // Entries another screen kept alive are asked for again once this one has drawn; fresh
    // ones are already loading.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (!detail.loading)
                detail.reload();
            if (!recent.loading)
                recent.reload();
        }
    }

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
            onClicked: summary.fetchSeries(root.info.name, root.info.year)
        }
        BusyIndicator {
            implicitWidth: 40
            implicitHeight: 40
            running: summary.busy
            visible: running
        }
        ThemeToggleButton {}
        FavoriteButton {
            titleId: Number.isInteger(root.seriesId) ? root.seriesId : 0
            series: true
        }
    }

    DetailShimmer {
        visible: detail.loading && !detail.hasValue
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
                NetworkImage {
                    objectName: "detailPoster"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 252
                    radius: 12
                    fallbackIcon: "tv"
                    source: root.info.poster
                    PosterCorners { anchors.fill: parent }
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
                    DetailHeaderLine {
                        readonly property string language: root.info.language
                        visible: language.length > 0
                        text: TitleLabels.flagSymbol(language) + " " + language
                    }
                    RowLayout {
                        spacing: AppThemes.spacingSmall
                        QualityChip {
                            readonly property string label: root.info.seasonLabel
                            readonly property bool hasSeason: label.length > 0
                            visible: hasSeason
                            color: hasSeason ? TitleLabels.getSeasonColor(label) : "transparent"
                            text: label
                        }
                        PlainLabel {
                            text: Math.max(0, root.info.episodeCount) + " Episodes"
                            font.family: Fonts.body
                            font.bold: true
                            font.pixelSize: AppThemes.textBody
                            color: AppThemes.current.bodyLarge
                        }
                    }
                }
            }

            Rectangle {
                objectName: "translationNotice"
                visible: root.info.translation !== "done"
                Layout.fillWidth: true
                implicitHeight: notice.implicitHeight + 24
                radius: 10
                color: Qt.rgba(1, 0.6, 0, 0.15)
                PlainLabel {
                    id: notice
                    x: 12
                    y: 12
                    width: parent.width - 24
                    wrapMode: Text.Wrap
                    text: "* သတိပြုရန် လက်ရှိဇာတ်လမ်းတွဲသည် ဘာသာပြန်နေဆဲ ဇာတ်လမ်းတွဲဖြစ်ပီး အပိုင်းစုံမရသေးပါ Update လုပ်ပေးသွားပါမယ်"
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textSmall
                    color: AppThemes.current.bodyLarge
                }
            }
            Rectangle {
                objectName: "noDownloadNotice"
                visible: !root.series.downloadable
                Layout.fillWidth: true
                implicitHeight: 48
                radius: 10
                color: AppThemes.current.card
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    spacing: AppThemes.spacingSmall
                    AppIcon { name: "info"; size: 22; color: AppThemes.current.error }
                    PlainLabel {
                        Layout.fillWidth: true
                        text: "ယခု Series သည် Download မရနိုင်ပါ"
                        font.family: Fonts.body
                        font.bold: true
                        color: AppThemes.current.error
                    }
                }
            }

            SectionHeading { text: "Storyline" }
            StorylineText { Layout.fillWidth: true; review: root.series.hasStoryline ? root.series.storyline : null }

            SectionHeading { visible: recentRow.visible; text: "Recent Episodes" }
            ListView {
                id: recentRow
                objectName: "recentEpisodes"
                visible: recent.episodes.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 160
                orientation: ListView.Horizontal
                StripScroller { view: recentRow }
                spacing: AppThemes.spacing
                clip: true
                model: recent.episodes
                delegate: Item {
                    id: recentCard
                    required property episodeView modelData
                    width: 150
                    height: 160
                    NetworkImage {
                        id: still
                        width: parent.width
                        height: width * 9 / 16
                        radius: 10
                        source: root.info.poster
                        fallbackIcon: "tv"
                    }
                    Rectangle { anchors.fill: still; radius: 10; color: AppThemes.pictureVeil }
                    PosterCorners { anchors.fill: still; radius: 10 }
                    AppIcon { anchors.centerIn: still; name: "play_circle"; size: 36; color: AppThemes.onVeil }
                    PlainLabel {
                        anchors.top: still.bottom
                        anchors.topMargin: 6
                        width: parent.width
                        text: recentCard.modelData.name
                        elide: Text.ElideRight
                        font.family: Fonts.body
                        font.pixelSize: AppThemes.textSmall
                        color: AppThemes.current.bodyLarge
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.playEpisode(recentCard.modelData) }
                }
            }

            SectionHeading { objectName: "episodesHeading"; text: "All Episodes (" + root.episodes.length + ")" }
            PlainLabel {
                visible: root.episodes.length === 0
                text: "No episodes found."
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            Repeater {
                model: root.episodes
                EpisodeRow {
                    required property episodeView modelData
                    objectName: "episodeRow"
                    Layout.fillWidth: true
                    episode: modelData
                    downloadable: root.downloadable
                    linkBusy: root.linkBusy(modelData.id)
                    downloadBusy: root.downloadBusy(modelData.id)
                    onPlay: root.playEpisode(modelData)
                    onDownload: road.downloadEpisode(modelData.id)
                }
            }

            SectionHeading { text: "Cast & Actors" }
            CastRow { Layout.fillWidth: true; entry: cast }

            SectionHeading { visible: relatedRow.visible; text: "Related Season" }
            ListView {
                id: relatedRow
                objectName: "relatedList"
                visible: related.titles.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                orientation: ListView.Horizontal
                StripScroller { view: relatedRow }
                spacing: AppThemes.spacingSmall
                clip: true
                model: related.titles
                delegate: PosterCard {
                    required property titleView modelData
                    width: 180
                    title: modelData
                    fallbackIcon: "tv"
                    replacesCurrent: true
                }
            }
        }
    }
}
