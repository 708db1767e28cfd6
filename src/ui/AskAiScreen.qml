pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// "Ask Gemini": the user says what they would like to watch and the assistant answers with a
// short text and rows of matching movies and series, whose cards open their detail screens.
// The conversation lives in AskAiChat and dies with the screen; the chosen kind of title
// stays for the next opening.
Page {
    id: root
    objectName: "askAiScreen"
    background: Rectangle { color: AppThemes.current.background }

    readonly property var filters: [
        { label: "All", icon: "theaters", type: RecommendationType.All },
        { label: "Movies", icon: "movie", type: RecommendationType.Movies },
        { label: "Series", icon: "tv", type: RecommendationType.Series },
    ]

    header: CenteredTopBar {
        title: "Ask Gemini"
        ThemeToggleButton {}
    }

    AskAiChat { id: chat }

    function sendFromField(text: string): void {
        if (!chat.submit(text))
            return;
        input.clear();
        list.scrollToEndSoon();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The kind of title the next question asks for.
        RowLayout {
            objectName: "recommendationFilters"
            Layout.fillWidth: true
            Layout.leftMargin: AppThemes.spacingLarge
            Layout.rightMargin: AppThemes.spacingLarge
            Layout.topMargin: AppThemes.spacingSmall
            Layout.bottomMargin: AppThemes.spacingSmall
            spacing: AppThemes.spacingSmall
            Repeater {
                model: root.filters
                delegate: AbstractButton {
                    id: filter
                    required property var modelData
                    readonly property bool chosen: chat.type === filter.modelData.type
                    objectName: "filter_" + filter.modelData.label
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 44
                    onClicked: chat.type = filter.modelData.type
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    FocusMark { shown: filter.visualFocus; radius: 15 }
                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            anchors.topMargin: 3
                            anchors.bottomMargin: -3
                            radius: 12
                            color: AppThemes.current.cardShadow
                            opacity: filter.chosen ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 200 } }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: filter.chosen ? AppThemes.current.primary
                                                 : Qt.rgba(AppThemes.current.surfaceVariant.r, AppThemes.current.surfaceVariant.g,
                                                           AppThemes.current.surfaceVariant.b, 0.5)
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                    }
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: filter.modelData.icon
                                size: 20
                                color: filter.chosen ? AppThemes.current.textOnPrimary : AppThemes.current.textOnSurfaceVariant
                                Behavior on color { ColorAnimation { duration: 200 } }
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: filter.modelData.label
                                font.family: Fonts.title
                                font.pixelSize: AppThemes.textBody
                                font.weight: Font.DemiBold
                                color: filter.chosen ? AppThemes.current.textOnPrimary : AppThemes.current.textOnSurfaceVariant
                                Behavior on color { ColorAnimation { duration: 200 } }
                            }
                        }
                    }
                }
            }
        }

        ChatListView {
            id: list
            objectName: "askAiList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            chat: chat
            shown: root.StackView.status === StackView.Active
            delegate: Item {
                id: entry
                required property int index
                required property int kind
                required property string text
                required property string shown
                required property var morePages
                required property int hiddenLength
                required property var movies
                required property var series

                readonly property real bubbleWidth: ListView.view.width - 2 * AppThemes.spacingLarge
                x: AppThemes.spacingLarge
                width: entry.bubbleWidth
                height: entry.kind === ChatModel.Question ? question.height
                      : entry.kind === ChatModel.Waiting ? waiting.height : answer.height

                ChatQuestionBubble {
                    id: question
                    visible: entry.kind === ChatModel.Question
                    width: entry.width
                    height: implicitHeight
                    maximumWidth: Math.min(entry.width * 0.8, 640)
                    // Only a question row lays out its text: an answer may be megabytes.
                    question: entry.kind === ChatModel.Question ? entry.text : ""
                    TapHandler {
                        objectName: "resendTap"
                        onTapped: resendDialog.ask(entry.text)
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                ChatWaitingBubble {
                    id: waiting
                    visible: entry.kind === ChatModel.Waiting
                    width: entry.width
                    height: implicitHeight
                }
                ChatBubble {
                    id: answer
                    objectName: "askAiAnswer"
                    visible: entry.kind === ChatModel.Answer
                    width: entry.width
                    height: implicitHeight
                    fillOpacity: 0.5
                    Column {
                        readonly property bool hasTitles: entry.movies.length > 0 || entry.series.length > 0
                        // A bubble of a short text alone is as wide as its text (the text is
                        // still laid out at the bubble's full width).
                        width: hasTitles ? answer.contentWidth : answerText.usedWidth
                        spacing: AppThemes.spacing
                        ChatAnswerText {
                            id: answerText
                            width: answer.contentWidth
                            firstPageName: "askAiAnswerText"
                            shown: entry.kind === ChatModel.Answer ? entry.shown : ""
                            morePages: entry.morePages
                            hiddenLength: entry.hiddenLength
                            onShowMore: chat.showMore(entry.index)
                        }
                        AnswerTitleRow {
                            objectName: "askAiMovieRow"
                            width: parent.width
                            titles: entry.movies
                            isSeries: false
                            backdrop: answer.shownColor
                        }
                        AnswerTitleRow {
                            objectName: "askAiSeriesRow"
                            width: parent.width
                            titles: entry.series
                            isSeries: true
                            backdrop: answer.shownColor
                        }
                    }
                }
            }
        }

        ChatInputBar {
            id: input
            Layout.fillWidth: true
            placeholderText: "ကြည့်ချင်တာလေးတွေပြောပေး..."
            onSend: text => root.sendFromField(text)
        }
    }

    AppDialog {
        id: resendDialog
        objectName: "resendDialog"
        cancellable: true
        property string question: ""
        function ask(text: string): void {
            resendDialog.question = text;
            open();
        }
        parent: Overlay.overlay
        title: "Resend Message?"
        message: "'" + resendDialog.question + "' \n\nဒီမေးခွန်းကို နောက်တစ်ကြိမ်ပြန်မေးမှာ သေချာပါသလား?"
        footer: DialogButtonBox {
            TextButton {
                objectName: "resendCancelButton"
                text: "Cancel"
                onClicked: resendDialog.close()
            }
            TextButton {
                objectName: "resendButton"
                text: "Resend"
                onClicked: {
                    resendDialog.close();
                    chat.sendMessage(resendDialog.question, chat.type);
                }
            }
        }
    }
}
