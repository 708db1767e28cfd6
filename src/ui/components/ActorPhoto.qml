import QtQuick
import QtQuick.Controls
import Zentri

// An actor's picture cropped to cover its box, with a spinner while it loads and the question
// mark on the surface-variant colour when it fails or there is none.
Item {
    id: root
    required property string source
    property real radius: 0

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: AppThemes.current.avatarFill
    }
    Image {
        id: photo
        objectName: "actorPhoto"
        anchors.fill: parent
        visible: root.source.length > 0 && status === Image.Ready
        source: root.source.length > 0 && root.width > 0 ? RemoteImages.source(root.source) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: photo.status === Image.Loading
        running: visible
    }
    Image {
        objectName: "actorPhotoMissing"
        anchors.centerIn: parent
        height: 40
        fillMode: Image.PreserveAspectFit
        visible: root.source.length === 0 || photo.status === Image.Error
        source: "qrc:/assets/images/question.png"
    }
}
