pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// One row of an assistant chat: the user's question, the waiting mark, or the assistant's
// answer. An answer shows its text (paged, see ChatAnswerText) and below it what the screen
// puts inside (`extras`, e.g. rows of titles). Only a question row lays out the question: an
// answer may be megabytes, and a hidden bubble must not lay it out.
Item {
    id: entry
    required property ChatModel chat
    required property int index
    required property int kind
    required property string text
    required property string shown
    required property var morePages
    required property int hiddenLength

    property string answerName
    property string answerTextName
    property real answerMaximumWidth: entry.width
    property bool canShowMore: true
    // With extras the answer bubble spans the row; without, it is as wide as its text (which
    // is still laid out at the bubble's full width).
    property bool hasExtras: false
    property bool questionTappable: false
    default property alias extras: extrasColumn.data
    readonly property color answerBackdrop: answer.shownColor
    signal questionTapped()

    x: AppThemes.spacingLarge
    width: ListView.view.width - 2 * AppThemes.spacingLarge
    height: entry.kind === ChatModel.Question ? question.height
          : entry.kind === ChatModel.Waiting ? waiting.height : answer.height

    ChatQuestionBubble {
        id: question
        visible: entry.kind === ChatModel.Question
        width: entry.width
        height: implicitHeight
        maximumWidth: Math.min(entry.width * 0.8, 640)
        question: entry.kind === ChatModel.Question ? entry.text : ""
        TapHandler {
            objectName: "resendTap"
            enabled: entry.questionTappable
            onTapped: entry.questionTapped()
        }
        HoverHandler {
            enabled: entry.questionTappable
            cursorShape: Qt.PointingHandCursor
        }
    }
    ChatWaitingBubble {
        id: waiting
        visible: entry.kind === ChatModel.Waiting
        width: entry.width
        height: implicitHeight
    }
    ChatBubble {
        id: answer
        objectName: entry.answerName
        visible: entry.kind === ChatModel.Answer
        width: entry.width
        height: implicitHeight
        maximumWidth: entry.answerMaximumWidth
        fillOpacity: 0.5
        Column {
            width: entry.hasExtras ? answer.contentWidth : answerText.usedWidth
            spacing: AppThemes.spacing
            ChatAnswerText {
                id: answerText
                width: answer.contentWidth
                firstPageName: entry.answerTextName
                shown: entry.kind === ChatModel.Answer ? entry.shown : ""
                morePages: entry.morePages
                hiddenLength: entry.hiddenLength
                canShowMore: entry.canShowMore
                onShowMore: entry.chat.showMore(entry.index)
            }
            Column {
                id: extrasColumn
                width: parent.width
                spacing: AppThemes.spacing
                visible: entry.hasExtras
            }
        }
    }
}
