import QtQuick
import QtQuick.Controls
import Zentri

// The editors' collections, each a titled row of movies and series as received. Pulling the
// list down past its top loads them again.
Page {
    id: root
    objectName: "editorChoiceScreen"
    background: Rectangle { color: AppThemes.current.background }

    EditorCollections { id: collections }

    function reload(): void { collections.reload(); }

    header: CenteredTopBar {
        title: "Editor's Choice"
        RefreshButton {
            busy: collections.loading
            onClicked: root.reload()
        }
        ThemeToggleButton {}
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: collections.loading && !collections.hasAnswer
        running: visible
    }
    Text {
        objectName: "editorMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: !collections.loading && (collections.errorText.length > 0 || collections.count === 0)
        text: collections.errorText.length > 0 ? collections.errorText : "No collections found."
        textFormat: Text.PlainText
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }

    ListView {
        id: sections
        objectName: "editorSections"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        visible: collections.hasAnswer && collections.errorText.length === 0 && collections.count > 0
        model: collections.collections
        clip: true
        spacing: 16
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        // Pulling past the top by this much reloads on release.
        readonly property real pullThreshold: 80
        property bool pulledFarEnough: false
        onContentYChanged: if (dragging && contentY - originY < -pullThreshold) pulledFarEnough = true
        onDraggingChanged: {
            if (!dragging && pulledFarEnough) {
                pulledFarEnough = false;
                collections.reload();
            }
        }

        // The header and delegate reach the file's ids freely: on Qt 6.4 a header cannot be a
        // bound component (it fails to build), so the file is not bound.
        // qmllint disable unqualified
        header: Item {
            width: sections.width
            height: collections.loading ? 48 : 8
            BusyIndicator {
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: collections.loading
                running: visible
            }
        }
        delegate: Column {
            id: section
            required property var modelData
            width: sections.width
            spacing: 8
            SectionHeading {
                width: parent.width
                leftPadding: 4
                text: section.modelData.title
            }
            ListView {
                id: collectionStrip
                objectName: "collectionRow"
                width: parent.width
                height: 300
                orientation: ListView.Horizontal
                StripScroller { view: collectionStrip; arrowCentre: 124 }
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: section.modelData.entries
                ScrollBar.horizontal: ScrollBar {}
                delegate: EditorChoiceCard {
                    required property var modelData
                    width: 180
                    height: 300
                    title: modelData.title
                }
            }
        }
        // qmllint enable unqualified
        footer: Item { width: 1; height: 24 }
    }
}
