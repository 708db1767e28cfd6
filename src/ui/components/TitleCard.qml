import QtQuick
import Zentri

// A title the screen holds as a service record (the assistant's answers hand titles over so):
// the poster card of the record's view. Lists of titles hand PosterCard a titleView directly.
Item {
    id: root
    required property var record
    property bool isSeries: false
    // The colour behind the card, painted into the rounded corners.
    property color backdrop: AppThemes.current.background

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    PosterCard {
        id: card
        anchors.fill: parent
        title: TitleViews.fromRecord(root.record, root.isSeries)
        backdrop: root.backdrop
    }
}
