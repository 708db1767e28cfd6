pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A remote picture: fetched through the disk-cached network access, a shimmer while it
// loads, a thin progress line for large pictures, and a fallback when it fails.
Item {
    id: root
    property url source
    property int fillMode: Image.PreserveAspectCrop
    property string fallbackIcon: "broken_image"
    property real radius: 0
    readonly property int status: image.status

    clip: true

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        source: root.source
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        // Decode at the size shown (2× for sharp edges on high-density screens).
        sourceSize.width: Math.ceil(root.width * 2)
    }
    Shimmer {
        anchors.fill: parent
        radiusValue: root.radius
        visible: image.status === Image.Loading || (image.status === Image.Null && String(root.source).length > 0)
    }
    ProgressBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: image.status === Image.Loading && image.progress > 0 && image.progress < 1
        value: image.progress
    }
    Rectangle {
        objectName: "networkImageFallback"
        anchors.fill: parent
        visible: image.status === Image.Error || String(root.source).length === 0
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
