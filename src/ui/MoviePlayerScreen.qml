pragma ComponentBehavior: Bound
import Zentri

// Plays one movie: opens the deciphered link with the player User-Agent, jumps to the
// position the service remembers, reports the position in whole minutes on every pause
// and on leaving, and keeps the display awake while open.
PlayerScreen {
    id: root
    objectName: "moviePlayerScreen"
    property string videoUrl: ""
    property string movieTitle: ""
    property string movieYear: ""
    property double movieId: 0 // whole; ids are 64-bit

    title: root.movieTitle + " (" + root.movieYear + ")"
    kind: PlayerSession.Movie
    nowPlayingTitle: root.movieTitle
    mediaUrl: root.videoUrl
    titleId: root.movieId
}
