pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// A remote picture: fetched through the app's remote image path (disk-cached), decoded at the
// size it is drawn, a shimmer while it loads, and a fallback when it fails or there is none.
Item {
    id: root
    property url source
    property int fillMode: Image.PreserveAspectCrop
    property string fallbackIcon: "broken_image"
    property real radius: 0
    readonly property int status: image.status
    readonly property url remoteSource: RemoteImages.source(root.source)
    readonly property size drawnPixels: Qt.size(Math.ceil(root.width * Screen.devicePixelRatio),
                                                Math.ceil(root.height * Screen.devicePixelRatio))

    clip: true

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        // Held back until the size is known, so a picture is decoded once, at the size shown.
        source: root.drawnPixels.width > 0 && root.drawnPixels.height > 0 ? root.remoteSource : ""
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        sourceSize.width: root.drawnPixels.width
        sourceSize.height: root.drawnPixels.height
    }
    Shimmer {
        anchors.fill: parent
        radiusValue: root.radius
        visible: image.status === Image.Loading || (image.status === Image.Null && String(root.remoteSource).length > 0)
    }
    Rectangle {
        objectName: "networkImageFallback"
        anchors.fill: parent
        visible: image.status === Image.Error || String(root.remoteSource).length === 0
        color: AppThemes.current.shimmerBase
        radius: root.radius
        AppIcon {
            anchors.centerIn: parent
            name: root.fallbackIcon
            size: Math.min(48, Math.max(16, Math.min(root.width, root.height) / 3))
            color: AppThemes.current.bodyMedium
        }
    }
}
