import QtQuick
import QtQuick.Controls
import Zentri

// The body of the football screens: a spinner while the feed loads, its error or empty
// text, otherwise its sections, each a title over a horizontal row of cards. Pulling the
// list down past its top reloads the feed.
//
// Not bound (no ComponentBehavior pragma): on Qt 6.4 the footer and the card component
// handed to the rows' delegates fail to build in a bound file.
Item {
    id: root
    // A FootballMatchFeed, FootballReplayFeed or FootballHighlightFeed.
    required property FootballFeed feed
    // The card of one record; its root declares `required property var modelData`.
    required property Component card
    property string errorPrefix: "An error occurred: "
    property string emptyText: ""
    // Live sections offer "See all", which reports the section.
    property bool seeAll: false

    signal seeAllRequested(string title, var items)

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.feed.loading
        running: visible
    }
    PlainLabel {
        objectName: "feedMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: !root.feed.loading && (root.feed.errorText.length > 0 || (root.feed.hasAnswer && root.feed.count === 0))
        text: root.feed.errorText.length > 0 ? root.errorPrefix + root.feed.errorText : root.emptyText
        font.family: Fonts.body
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyMedium
    }

    ListView {
        id: sections
        objectName: "footballSections"
        anchors.fill: parent
        visible: !root.feed.loading && root.feed.count > 0
        model: root.feed.sections
        clip: true
        spacing: AppThemes.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        readonly property real pullThreshold: 80
        property bool pulledFarEnough: false
        onContentYChanged: if (dragging && contentY - originY < -pullThreshold) pulledFarEnough = true
        onDraggingChanged: {
            if (!dragging && pulledFarEnough) {
                pulledFarEnough = false;
                root.feed.reload();
            }
        }

        header: Item { width: 1; height: AppThemes.spacingSmall }
        footer: Item { width: 1; height: 40 }

        // The delegate reaches the file's root freely: the file cannot be bound (above).
        // qmllint disable unqualified
        delegate: Column {
            id: section
            required property var modelData
            width: ListView.view.width
            spacing: AppThemes.spacingSmall

            Item {
                x: AppThemes.spacingLarge
                width: parent.width - 2 * AppThemes.spacingLarge
                height: Math.max(sectionTitle.implicitHeight, seeAllLabel.implicitHeight)
                PlainLabel {
                    id: sectionTitle
                    objectName: "sectionTitle"
                    anchors.left: parent.left
                    anchors.right: seeAllLabel.visible ? seeAllLabel.left : parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.modelData.title
                    elide: Text.ElideRight
                    font.family: Fonts.title
                    font.bold: true
                    font.pixelSize: AppThemes.textSubtitle
                    color: AppThemes.current.bodyLarge
                }
                Rectangle {
                    id: seeAllLabel
                    objectName: "seeAllButton"
                    Accessible.role: Accessible.Button
                    Accessible.name: "See all"
                    visible: root.seeAll
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: seeAllText.implicitWidth + 20
                    implicitHeight: seeAllText.implicitHeight + 8
                    radius: height / 2
                    color: Qt.alpha(AppThemes.current.primary, 0.12)
                    PlainLabel {
                        id: seeAllText
                        anchors.centerIn: parent
                        text: "See all"
                        font.family: Fonts.title
                        font.bold: true
                        font.pixelSize: AppThemes.textCaption
                        color: AppThemes.current.primary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.seeAllRequested(section.modelData.title, section.modelData.items)
                    }
                    activeFocusOnTab: true
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                            root.seeAllRequested(section.modelData.title, section.modelData.items);
                            event.accepted = true;
                        }
                    }
                    FocusMark { shown: seeAllLabel.activeFocus; radius: seeAllLabel.radius + 3 }
                }
            }
            ListView {
                id: sectionStrip
                objectName: "sectionRow"
                width: parent.width
                height: 230
                orientation: ListView.Horizontal
                StripScroller { view: sectionStrip }
                leftMargin: AppThemes.spacingLarge
                rightMargin: AppThemes.spacingLarge
                spacing: AppThemes.spacingLarge
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: section.modelData.items
                delegate: root.card
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
            }
        }
        // qmllint enable unqualified
    }
}
