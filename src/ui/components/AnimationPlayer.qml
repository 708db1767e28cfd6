pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.lottieqt
import Zentri

// Plays one of the application's JSON animations (assets/animation/<name>.json), in a loop
// unless `loops` says how many times.
Item {
    id: root
    required property string name
    property bool playing: true
    property int loops: LottieAnimation.Infinite

    implicitWidth: 200
    implicitHeight: 200

    LottieAnimation {
        id: lottie
        objectName: "lottie"
        anchors.centerIn: parent
        // Drawn at its own size, then scaled to fit the item.
        scale: Math.min(root.width / Math.max(1, lottie.width), root.height / Math.max(1, lottie.height))
        source: "qrc:/assets/animation/" + root.name + ".json"
        loops: root.loops
        autoPlay: root.playing && root.visible
        quality: LottieAnimation.MediumQuality
    }
}
