import QtQuick
import QtQuick.Controls
import Zentri

// A screen of category rows (movies or series): built lazily as it scrolls, so a row's list
// starts loading only when the row comes near the visible part.
Page {
    id: root
    required property string screenTitle
    required property string searchRoute
    // One entry per section: { row: Component } in the order shown.
    required property list<Component> sections
    property real bottomSpace: 20

    // Every row built now starts again; rows built later load afresh anyway.
    function reload(): void {
        for (let i = 0; i < rows.count; ++i) {
            const loader = rows.itemAtIndex(i) as Loader;
            const row = loader ? loader.item : null;
            if (row && typeof row.reload === "function") // qmllint disable
                row.reload(); // qmllint disable
        }
    }

    background: Rectangle { color: AppThemes.current.background }

    header: CenteredTopBar {
        title: root.screenTitle
        IconButton {
            objectName: "searchButton"
            iconName: "search"
            tooltip: "Search"
            onClicked: Navigator.pushNamed(root.searchRoute)
        }
        ThemeToggleButton {}
    }

    ListView {
        id: rows
        objectName: "browseRows"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        model: root.sections.length
        clip: true
        // Rows just beyond the window are built ahead of time; rows far away are released.
        cacheBuffer: 400
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // The delegate and footer reach the file's ids freely: on Qt 6.4 a footer cannot be a
        // bound component (it fails to build), so the file is not bound.
        // qmllint disable unqualified
        delegate: Loader {
            required property int index
            width: rows.width
            sourceComponent: root.sections[index]
        }
        footer: Item { width: rows.width; height: root.bottomSpace }
        // qmllint enable unqualified
    }
}
