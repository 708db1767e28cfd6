pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// One titled row of channels ("Sports Channels (12)"); cards of the "Recent" row can be
// removed with a long press.
Column {
    id: root
    required property var row

    signal play(var channel)
    signal removeRequested(var channel)

    spacing: AppThemes.spacingSmall

    PlainLabel {
        objectName: "channelRowTitle"
        x: 12
        width: root.width - 24
        text: root.row.title
        elide: Text.ElideRight
        font.family: Fonts.title
        font.weight: Font.DemiBold
        font.pixelSize: AppThemes.textSubtitle
        color: AppThemes.current.bodyLarge
    }
    ListView {
        id: channelStrip
        objectName: "channelRow"
        width: root.width
        height: 210
        orientation: ListView.Horizontal
        StripScroller { view: channelStrip }
        leftMargin: 12
        rightMargin: 12
        spacing: AppThemes.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.row.channels
        ScrollBar.horizontal: ScrollBar {}
        delegate: TvChannelCard {
            required property var modelData
            channel: modelData
            removable: root.row.name === "Recent"
            onPlay: channel => root.play(channel)
            onRemoveRequested: channel => root.removeRequested(channel)
        }
    }
}
