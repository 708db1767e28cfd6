pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.lottieqt
import Zentri

// Plays one of the application's JSON animations (assets/animation/<name>.json), in a loop
// unless `loops` says how many times. It runs only while shown: Qt Lottie reads `autoPlay`
// once, so an animation made hidden (in a Loader, a closed dialog) would otherwise never
// start, and one hidden later would go on drawing.
Item {
    id: root
    required property string name
    property bool playing: true
    property int loops: LottieAnimation.Infinite

    implicitWidth: 200
    implicitHeight: 200

    readonly property bool shouldPlay: root.playing && root.visible
    onShouldPlayChanged: root.follow()

    function follow() {
        if (lottie.status !== LottieAnimation.Ready)
            return;
        if (root.shouldPlay)
            lottie.start();
        else
            lottie.stop();
    }

    LottieAnimation {
        id: lottie
        objectName: "lottie"
        anchors.centerIn: parent
        // Drawn at its own size, then scaled to fit the item.
        scale: Math.min(root.width / Math.max(1, lottie.width), root.height / Math.max(1, lottie.height))
        source: "qrc:/assets/animation/" + root.name + ".json"
        loops: root.loops
        autoPlay: root.shouldPlay
        quality: LottieAnimation.MediumQuality
        onStatusChanged: root.follow()
    }
}
