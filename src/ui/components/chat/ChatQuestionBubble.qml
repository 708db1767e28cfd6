pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The user's own question, as typed, on the right.
ChatBubble {
    id: root
    required property string question
    mine: true
    PlainLabel {
        objectName: "chatQuestion"
        width: Math.min(implicitWidth, root.contentWidth)
        text: root.question
        wrapMode: Text.Wrap
        font.family: Fonts.body
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.textOnPrimary
    }
}
