pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// The hub's announcement banners: a paged carousel that advances every 5 s while `running`,
// with boxes for loading, failure and an empty list. A page shows its neighbours beside it
// on desktop widths and fills most of the width above them. The banners repeat in both
// directions, so the first one has its neighbours beside it from the start as well.
// It turns by itself only while someone is at the window (each turn redraws the whole
// window): not while the window is inactive, nor once `idleLimit` ms pass without input
// anywhere in it; the next input or activation starts it again. Turning by hand always works.
Item {
    id: root
    // One map per banner: images, title, link, opensInBrowser.
    property var banners: []
    property bool loading: false
    property string errorText: ""
    // Windows wider than the desktop class show one banner at a time.
    property real windowWidth: width
    // False while the hub is covered by another screen or the window is hidden.
    property bool running: true
    property int advanceInterval: 5000
    property int idleLimit: 60000
    readonly property int count: root.banners ? root.banners.length : 0
    readonly property real viewportFraction: Responsive.isDesktop(root.windowWidth) ? 0.4 : 0.9
    // The banner on show, 0 to count - 1.
    readonly property int currentIndex: root.count > 0 ? pages.currentIndex % root.count : 0
    // Rounds of the banners laid out in a row; the carousel starts in the middle one and goes
    // back there (unseen) should the timer ever reach the last.
    readonly property int rounds: root.count > 1 ? 201 : 1
    readonly property int middleStart: root.count * Math.floor(root.rounds / 2)

    function startInTheMiddle(): void {
        if (root.count === 0)
            return;
        pages.currentIndex = root.middleStart;
        pages.positionViewAtIndex(root.middleStart, ListView.Center);
    }

    readonly property string phase: root.count > 0 ? "pages" : root.errorText.length > 0 ? "error"
                                                     : root.loading ? "loading" : "empty"

    signal bannerActivated(var banner)

    implicitHeight: root.phase === "pages" ? width * 9 / 32 : root.phase === "empty" ? width * 9 / 16 : width * 3 / 7

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.phase === "loading"
        running: visible
    }
    Text {
        objectName: "bannerMessage"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: root.phase === "error" || root.phase === "empty"
        text: root.phase === "error" ? root.errorText : "No banners available."
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: Fonts.body
        color: AppThemes.current.bodyMedium
    }

    ListView {
        id: pages
        objectName: "bannerPages"
        anchors.fill: parent
        visible: root.phase === "pages"
        orientation: ListView.Horizontal
        // No pages without a width: pages of no width would all fit and all be built.
        model: pages.width > 0 ? root.count * root.rounds : 0
        clip: true
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - width * root.viewportFraction) / 2
        preferredHighlightEnd: preferredHighlightBegin + width * root.viewportFraction
        highlightMoveDuration: 400
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        // The count to the next turn starts again after every change of page, by hand or by
        // the timer.
        onCurrentIndexChanged: if (advance.running) advance.restart()
        // A new list of banners starts on its first banner, in the middle round.
        onCountChanged: if (pages.count > 0 && pages.currentIndex < root.count) Qt.callLater(root.startInTheMiddle) // qmllint disable

        delegate: Item {
            id: page
            required property int index
            readonly property var banner: root.banners[page.index % root.count]
            width: pages.width * root.viewportFraction
            height: pages.height

            NetworkImage {
                id: picture
                anchors.fill: parent
                anchors.margins: 8
                source: page.banner && typeof page.banner.images === "string" ? page.banner.images : ""
                fallbackIcon: "error"
                radius: 12
            }
            Rectangle {
                anchors.left: picture.left
                anchors.right: picture.right
                anchors.bottom: picture.bottom
                height: picture.height / 2
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.6) }
                }
            }
            Text {
                anchors.left: picture.left
                anchors.right: picture.right
                anchors.bottom: picture.bottom
                anchors.margins: 15
                text: page.banner && page.banner.title ? page.banner.title : ""
                textFormat: Text.PlainText
                color: "white"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: 16
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.5)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            // Rounded corners: the page's backdrop painted into them.
            Rectangle {
                anchors.fill: picture
                anchors.margins: -4
                radius: 16
                color: "transparent"
                border.width: 4
                border.color: AppThemes.current.background
            }
            TapHandler {
                onTapped: root.bannerActivated(page.banner)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            // One Tab stop, the banner on show; Left and Right turn the carousel under the focus.
            activeFocusOnTab: page.ListView.isCurrentItem
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    root.bannerActivated(page.banner);
                    event.accepted = true;
                } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                    if (event.key === Qt.Key_Left)
                        pages.decrementCurrentIndex();
                    else
                        pages.incrementCurrentIndex();
                    if (pages.currentItem)
                        pages.currentItem.forceActiveFocus(Qt.TabFocusReason);
                    event.accepted = true;
                }
            }
            FocusMark { shown: page.activeFocus; radius: 14; inset: 4; reveal: false }
        }
    }

    InputIdleWatcher {
        id: userWatch
        window: root.Window.window
        idleAfter: root.idleLimit
    }

    Timer {
        id: advance
        objectName: "bannerTimer"
        interval: root.advanceInterval
        repeat: true
        running: root.running && root.phase === "pages" && root.Window.active && !userWatch.idle
        onTriggered: {
            if (pages.currentIndex + 1 >= pages.count)
                root.startInTheMiddle();
            else
                pages.currentIndex = pages.currentIndex + 1;
        }
    }
}
