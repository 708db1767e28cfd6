pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// The assistant is writing: three dots on the left, 50 high.
ChatBubble {
    objectName: "chatWaiting"
    padding: 4
    AnimationPlayer {
        name: "typing"
        width: 100
        height: 50
    }
}
