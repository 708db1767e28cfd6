pragma ComponentBehavior: Bound
import Zentri

// Plays a finished download from disk in the built-in player, resuming where the user
// stopped; positions are remembered on this computer, per file.
PlayerScreen {
    id: root
    objectName: "downloadPlayerScreen"
    property string fileUrl: ""
    property string fileName: ""
    property string displayName: ""

    title: root.displayName
    kind: PlayerSession.Movie
    mediaUrl: root.fileUrl
    resumeStore: DownloadResumeStore { fileName: root.fileName }
}
