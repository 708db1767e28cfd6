pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A label that draws its text exactly as given: tags stay tags and nothing is fetched.
// Use it for anything that comes from the service or the user; a bare Label would read a
// text that starts with a tag as HTML.
Label {
    textFormat: Text.PlainText
}
