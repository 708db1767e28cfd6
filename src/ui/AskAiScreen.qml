pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// "Ask Gemini": the user says what they would like to watch and the assistant answers with a
// short text and rows of matching movies and series, whose cards open their detail screens.
// The conversation lives in AskAiChat and dies with the screen; the chosen kind of title
// stays for the next opening.
ChatPage {
    id: root
    objectName: "askAiScreen"
    title: "Ask Gemini"
    placeholderText: "ကြည့်ချင်တာလေးတွေပြောပေး..."
    listName: "askAiList"
    chat: AskAiChat { id: askAi }

    readonly property var filters: [
        { label: "All", icon: "theaters", type: RecommendationType.All },
        { label: "Movies", icon: "movie", type: RecommendationType.Movies },
        { label: "Series", icon: "tv", type: RecommendationType.Series },
    ]

    controls: RowLayout {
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
                readonly property bool chosen: askAi.type === filter.modelData.type
                objectName: "filter_" + filter.modelData.label
                Accessible.name: filter.modelData.label
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 44
                onClicked: askAi.type = filter.modelData.type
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

    entry: ChatEntry {
        id: row
        required property var movies
        required property var series
        chat: root.chat
        answerName: "askAiAnswer"
        answerTextName: "askAiAnswerText"
        hasExtras: row.movies.length > 0 || row.series.length > 0
        questionTappable: true
        onQuestionTapped: resendDialog.ask(row.text)
        AnswerTitleRow {
            objectName: "askAiMovieRow"
            width: parent.width
            titles: row.movies
            isSeries: false
            backdrop: row.answerBackdrop
        }
        AnswerTitleRow {
            objectName: "askAiSeriesRow"
            width: parent.width
            titles: row.series
            isSeries: true
            backdrop: row.answerBackdrop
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
                    askAi.sendMessage(resendDialog.question, askAi.type);
                }
            }
        }
    }
}
