pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Asked when the window closes while downloads are moving. Quitting stops them where they
// are; they carry on the next time the app starts. Esc or a click outside keeps the app open.
AppDialog {
    id: root
    objectName: "quitDuringDownloadsDialog"
    signal quitConfirmed()

    parent: Overlay.overlay
    title: "Downloads in progress"
    cancellable: true
    message: DownloadQuitGuard.runningCount === 1
        ? "A download is still running. If you quit now, it carries on the next time Zentri Movie starts."
        : DownloadQuitGuard.runningCount + " downloads are still running. If you quit now, they carry on the next time Zentri Movie starts."

    footer: RowLayout {
        spacing: AppThemes.spacing
        Item { Layout.fillWidth: true }
        Button {
            objectName: "keepDownloading"
            text: "Keep downloading"
            flat: true
            onClicked: root.reject()
        }
        Button {
            objectName: "quitAndResumeLater"
            text: "Quit and resume later"
            flat: true
            onClicked: root.accept()
        }
    }

    onAccepted: {
        DownloadQuitGuard.allowQuit();
        root.quitConfirmed();
    }
}
