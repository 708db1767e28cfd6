pragma ComponentBehavior: Bound
import Zentri

// The stream player of football and live TV: plays the link at once with the service's
// User-Agent (HLS playlists may follow their segments over the usual protocols), remembers
// no position, and keeps the display awake while open.
PlayerScreen {
    id: root
    objectName: "footballPlayerScreen"
    property string streamUrl: ""
    property string streamTitle: ""

    title: root.streamTitle
    kind: PlayerSession.Stream
    mediaUrl: root.streamUrl
}
