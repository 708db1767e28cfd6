pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// One history entry: its date heading when it starts a group (the first heading also counts
// every entry on the service), the poster with the tab's badge, the title, the episode, the
// chips and the time; a thin divider below. An entry with an id opens its title.
Column {
    id: root
    required property int index
    required property string title
    required property string type
    required property string quality
    required property string contentQuality
    required property string image
    required property string episode
    required property var titleId
    required property var season
    required property string header
    required property string timeLabel
    property bool downloads: false
    property var total: 0

    readonly property bool hasId: Number(root.titleId) >= 0
    readonly property bool isMovie: root.type === "movie"
    readonly property bool isSeriesKind: root.type === "series" || root.type === "episode"
    readonly property color kindColor: root.isSeriesKind ? "#0E9384" : "#E5484D"
    readonly property string seasonLabel: root.type === "series" && Number(root.season) >= 0
                                          ? TitleLabels.getSeriesSeason(Number(root.season)) : ""

    function _openDetail(): void {
        if (!root.hasId)
            return;
        Navigator.pushNamed(root.isMovie ? "/movie-detail" : "/series-detail", Number(root.titleId));
    }

    // The date heading.
    Item {
        objectName: "historyHeader"
        visible: root.header.length > 0
        width: root.width
        height: visible ? 44 : 0
        PlainLabel {
            objectName: "historyHeaderLabel"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            text: root.header
            font.family: Fonts.title
            font.bold: true
            font.pixelSize: AppThemes.textBodyLarge
            color: AppThemes.current.bodyLarge
        }
        PlainLabel {
            objectName: "historyTotal"
            visible: root.index === 0
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            text: root.total + (Number(root.total) === 1 ? " item" : " items")
            font.family: Fonts.body
            font.pixelSize: AppThemes.textSmall
            color: AppThemes.current.bodyMedium
        }
    }

    Item {
        objectName: "historyEntry"
        width: root.width
        height: Math.max(86, details.implicitHeight) + 20

        Rectangle {
            anchors.fill: parent
            color: AppThemes.current.textOnSurface
            opacity: tap.pressed && root.hasId ? 0.08 : hover.hovered && root.hasId ? 0.03 : 0
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            spacing: AppThemes.spacing

            // The poster, or the kind's icon on a tinted box when there is none.
            Item {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 86
                NetworkImage {
                    anchors.fill: parent
                    visible: root.image.length > 0
                    source: root.image
                    radius: 8
                    fallbackIcon: "movie"
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.image.length === 0
                    radius: 8
                    color: Qt.rgba(root.kindColor.r, root.kindColor.g, root.kindColor.b, 0.12)
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: root.isMovie ? "movie" : "tv"
                            size: 26
                            color: root.kindColor
                        }
                        PlainLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.type.toUpperCase()
                            font.family: Fonts.title
                            font.bold: true
                            font.pixelSize: 9
                            color: root.kindColor
                        }
                    }
                }
                // The tab's badge at the lower right.
                Rectangle {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 3
                    width: 20
                    height: 20
                    radius: 10
                    color: Qt.rgba(0, 0, 0, 0.7)
                    AppIcon {
                        anchors.centerIn: parent
                        name: root.downloads ? "download" : "play_arrow"
                        size: 14
                        color: "white"
                    }
                }
            }

            ColumnLayout {
                id: details
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4
                PlainLabel {
                    objectName: "historyTitle"
                    Layout.fillWidth: true
                    text: root.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Fonts.title
                    font.bold: true
                    font.pixelSize: AppThemes.textBodyLarge
                    color: AppThemes.current.bodyLarge
                }
                PlainLabel {
                    Layout.fillWidth: true
                    visible: root.type === "series" && root.episode.length > 0
                    text: root.episode
                    elide: Text.ElideRight
                    font.family: Fonts.body
                    font.pixelSize: AppThemes.textSmall
                    color: AppThemes.current.bodyMedium
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    HistoryChip {
                        text: root.type === "series" ? "Series" : root.type === "episode" ? "Episode" : "Movie"
                        tint: root.kindColor
                    }
                    HistoryChip {
                        visible: root.seasonLabel.length > 0
                        text: root.seasonLabel
                        tint: root.seasonLabel.length > 0 ? TitleLabels.getSeasonColor(root.seasonLabel) : "transparent"
                    }
                    HistoryChip {
                        visible: root.contentQuality.length > 0
                        text: root.contentQuality
                        tint: TitleLabels.getColor(root.contentQuality)
                    }
                    HistoryChip {
                        visible: root.downloads && root.quality === "hq"
                        text: "HQ"
                        tint: "#F79009"
                    }
                }
                Row {
                    spacing: 4
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "schedule"
                        size: 14
                        color: AppThemes.current.bodyMedium
                    }
                    PlainLabel {
                        objectName: "historyTime"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.timeLabel
                        font.family: Fonts.body
                        font.pixelSize: AppThemes.textCaption
                        color: AppThemes.current.bodyMedium
                    }
                }
            }

            AppIcon {
                visible: root.hasId
                name: "chevron_right"
                size: 24
                color: AppThemes.current.bodyMedium
            }
        }

        HoverHandler {
            id: hover
            cursorShape: root.hasId ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        TapHandler {
            id: tap
            objectName: "historyTap"
            onTapped: root._openDetail()
        }
    }

    Rectangle {
        x: 16
        width: root.width - 32
        height: 1
        color: AppThemes.current.divider
    }
}
