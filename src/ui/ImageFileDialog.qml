pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs

// The platform's image chooser: one picture file. Reports once, then is thrown away by
// its owner: the local path, or an empty text when the user cancels.
FileDialog {
    id: root
    signal finishedChoosing(string path)

    title: "Choose a profile picture"
    fileMode: FileDialog.OpenFile
    nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp *.heic)"]
    onAccepted: {
        const url = root.selectedFile.toString();
        root.finishedChoosing(url.startsWith("file://") ? decodeURIComponent(url.substring(7)) : "");
    }
    onRejected: root.finishedChoosing("")
}
