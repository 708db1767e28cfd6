pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zentri

// An in-app web page, used when no browser could be started. Only http and https pages.
Page {
    id: root
    objectName: "webViewScreen"
    property string url: ""
    readonly property bool webLink: ExternalLinks.isWebLink(root.url)

    background: Rectangle { color: AppThemes.current.background }
    header: TopBar {
        title: root.title.length > 0 ? root.title : web.title
    }

    WebEngineView {
        id: web
        objectName: "webView"
        anchors.fill: parent
        visible: root.webLink
        url: root.webLink ? root.url : "about:blank"
    }
    ProgressBar {
        anchors.left: parent.left
        anchors.right: parent.right
        visible: web.loading
        value: web.loadProgress / 100
    }
    Label {
        anchors.centerIn: parent
        visible: !root.webLink
        text: "This page cannot be opened."
        color: AppThemes.current.bodyLarge
    }

    function reload(): void { web.reload(); }

    StackView.onRemoved: web.stop()
}
