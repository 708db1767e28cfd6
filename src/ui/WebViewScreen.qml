pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebEngine
import Zentri

// An in-app web page, used when no browser could be started. Only http and https pages. A page
// that fails to load shows our own failure view (Retry, Back), never the engine's error page.
Page {
    id: root
    objectName: "webViewScreen"
    property string url: ""
    readonly property bool webLink: ExternalLinks.isWebLink(root.url)
    // The engine's reason for the last failed load, "" while nothing failed.
    property string failure: ""

    background: Rectangle { color: AppThemes.current.background }
    header: TopBar {
        title: root.title.length > 0 ? root.title : web.title
    }

    WebEngineView {
        id: web
        objectName: "webView"
        anchors.fill: parent
        visible: root.webLink && root.failure.length === 0
        url: root.webLink ? root.url : "about:blank"
        onLoadingChanged: request => {
            if (request.status === WebEngineLoadingInfo.LoadStartedStatus)
                root.failure = "";
            else if (request.status === WebEngineLoadingInfo.LoadFailedStatus)
                root.failure = request.errorString.length > 0 ? request.errorString : "Load failed";
        }
    }
    ColumnLayout {
        objectName: "webFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: root.failure.length > 0
        spacing: AppThemes.spacingSmall
        DetailErrorView {
            Layout.fillWidth: true
            message: "This page could not be loaded. Check the Internet connection and try again."
            detail: root.failure
            onRetry: {
                root.failure = "";
                web.reload();
            }
        }
        OutlinedButton {
            objectName: "webBackButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 120
            text: "Back"
            onClicked: Navigator.pop()
        }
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
