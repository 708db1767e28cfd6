import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The four steps of a new movie request. RequestWizard holds the steps and their checks; this
// screen draws the page on show and the dialogs the wizard announces.
Page {
    id: root
    objectName: "movieRequestWizard"
    background: Rectangle { color: AppThemes.current.background }

    RequestWizard {
        id: wizard
        name: nameField.text
        year: yearField.text
        language: languageField.text
        onProblem: message => {
            problemDialog.message = message;
            problemDialog.open();
        }
        onSeriesRefused: seriesNotice.open()
        onYearNotice: yearNotice.open()
        onConditionsRequested: conditions.open()
        onFinished: (success, message) => {
            if (success) {
                successDialog.message = message;
                successDialog.open();
            } else {
                problemDialog.message = message;
                problemDialog.open();
            }
        }
        onCurrentStepChanged: root.focusStep()
    }

    function goBack(): void {
        if (!wizard.back())
            Navigator.pop();
    }
    function focusStep(): void {
        const fields = [null, nameField, yearField, languageField];
        const field = fields[wizard.currentStep];
        if (field)
            field.field.forceActiveFocus();
    }

    header: ToolBar {
        background: Item {}
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            IconButton {
                objectName: "wizardBack"
                iconName: "arrow_back"
                tooltip: "Back"
                onClicked: root.goBack()
            }
            Label {
                Layout.fillWidth: true
                text: "ဇာတ်ကားတောင်းဆိုရန်"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Fonts.body
                font.bold: true
                font.pixelSize: AppThemes.topBarTitleSize
                color: AppThemes.current.topBarTitle
            }
            ThemeToggleButton {}
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ProgressBar {
            objectName: "wizardProgress"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: (wizard.currentStep + 1) / wizard.stepCount
            Behavior on value { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }

        // The four pages side by side; the strip slides to the current one. No swiping.
        Item {
            id: viewport
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Row {
                x: -wizard.currentStep * viewport.width
                height: viewport.height
                Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

                StepPage {
                    width: viewport.width
                    height: viewport.height
                    heading: "ဘာကြည့်ချင်တာလဲ ရွေးချယ်ပါ"
                    hint: "ရုပ်ရှင် လား၊ ဇာတ်လမ်းတွဲ လား"
                    ColumnLayout {
                        width: parent.width
                        spacing: 16
                        KindCard {
                            objectName: "kindMovie"
                            selected: wizard.kind === "Movie"
                            onPicked: wizard.selectKind("Movie")
                            label: "ရုပ်ရှင် (Movie)"
                            iconName: "movie"
                        }
                        KindCard {
                            objectName: "kindSeries"
                            selected: wizard.kind === "Series"
                            onPicked: wizard.selectKind("Series")
                            label: "ဇာတ်လမ်းတွဲ (Series)"
                            iconName: "tv"
                        }
                    }
                }
                StepPage {
                    width: viewport.width
                    height: viewport.height
                    heading: "တောင်းချင်သော Movie Name ရေးပေးပါ"
                    hint: "မတောင်းခင် App ထဲရှာကြည့်ပေးပါ မရှိမှတောင်းပေးပါ"
                    AppTextField {
                        id: nameField
                        objectName: "requestNameField"
                        width: parent.width
                        placeholderText: "ဥပမာ - Iron Man"
                        onAccepted: wizard.next()
                    }
                }
                StepPage {
                    width: viewport.width
                    height: viewport.height
                    heading: "ဘယ်နှစ်ခုနှစ်က ထွက်ခဲ့တာလဲ"
                    hint: "ခုနှစ် ရေးပေးပါ"
                    AppTextField {
                        id: yearField
                        objectName: "requestYearField"
                        width: parent.width
                        placeholderText: "ဥပမာ - 2008"
                        inputMethodHints: Qt.ImhDigitsOnly
                        onAccepted: wizard.next()
                    }
                }
                StepPage {
                    width: viewport.width
                    height: viewport.height
                    heading: "ဘယ်နိုင်ငံကထုတ်တဲ့ ဇာတ်ကားလဲပြောပေးပါ"
                    hint: "ဥပမာ - English , Korea , Thai ..."
                    AppTextField {
                        id: languageField
                        objectName: "requestLanguageField"
                        width: parent.width
                        placeholderText: "ဥပမာ - English, Korea, Thai ..."
                        onAccepted: wizard.next()
                    }
                }
            }
        }

        PrimaryButton {
            objectName: "wizardNext"
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            Layout.preferredHeight: 56
            text: wizard.currentStep === wizard.stepCount - 1 ? "Submit" : "Next"
            onClicked: wizard.next()
        }
    }

    // One step: heading, hint, 40 of space, then the step's input. Inline components do not
    // see the file's ids: the users size them and feed them.
    component StepPage: Flickable {
        id: stepPage
        property string heading
        property string hint
        default property alias input: inputSlot.data
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: Math.max(24, (stepPage.width - 560) / 2)
            y: 24
            width: Math.min(stepPage.width - 48, 560)
            spacing: 8
            Label {
                width: parent.width
                text: stepPage.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.bold: true
                font.pixelSize: AppThemes.textTitle
                color: AppThemes.current.bodyLarge
            }
            Label {
                width: parent.width
                text: stepPage.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.textMuted
            }
            Item { width: 1; height: 32 }
            Item {
                id: inputSlot
                width: parent.width
                height: childrenRect.height
            }
        }
    }

    // A selectable kind: icon, label, and a check when chosen.
    component KindCard: Rectangle {
        id: card
        property bool selected: false
        property string label
        property string iconName
        signal picked()
        Layout.fillWidth: true
        implicitHeight: 72
        radius: 16
        color: selected ? Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 25 / 255) : AppThemes.current.card
        border.width: selected ? 2 : 1
        border.color: selected ? AppThemes.current.primary : AppThemes.current.divider
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 16
            AppIcon {
                name: card.iconName
                size: 32
                color: card.selected ? AppThemes.current.primary : AppThemes.current.bodyMedium
            }
            Label {
                Layout.fillWidth: true
                text: card.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Fonts.body
                font.bold: true
                font.pixelSize: AppThemes.textLabel
                color: card.selected ? AppThemes.current.primary : AppThemes.current.bodyLarge
            }
            AppIcon {
                visible: card.selected
                name: "check_circle"
                size: 24
                color: AppThemes.current.primary
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.picked()
        }
    }

    NoticeDialog {
        id: problemDialog
        objectName: "wizardProblem"
        iconName: "error"
        iconColor: AppThemes.requestRejected
        heading: "သတိပြုရန်"
    }
    NoticeDialog {
        id: seriesNotice
        objectName: "seriesNotice"
        iconName: "sentiment_dissatisfied"
        iconColor: AppThemes.noticeWarning
        heading: "တောင်းပန်ပါတယ်"
        message: "ဇာတ်လမ်းတွဲ (Series) များ လောလောဆယ် မရနိုင်သေးပါ။"
    }
    NoticeDialog {
        id: yearNotice
        objectName: "yearNotice"
        iconName: "info"
        iconColor: AppThemes.requestPending
        heading: "သတိပြုရန်"
        message: "ကားသစ်များသည် ရုပ်ထွက်ကြည်လင်မှု မရှိသေး၍ မတင်ပေးသေးခြင်း ဖြစ်နိုင်ပါသည်။ Official Digital ထွက်ရှိပြီးပါက ၁ ရက်မှ ၃ ရက်အတွင်း တင်ဆက်ပေးနေပါသည်။"
        secondaryText: "မလုပ်တော့ပါ"
        acceptText: "ဆက်သွားမည်"
        onAccepted: wizard.continueAfterYearNotice()
    }
    NoticeDialog {
        id: successDialog
        objectName: "requestSent"
        iconName: "check_circle"
        iconColor: AppThemes.requestDone
        heading: "အောင်မြင်ပါသည်"
        onAccepted: Navigator.pop()
    }
    // While the request is on its way; nothing closes it but the answer.
    Popup {
        objectName: "sendingVeil"
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: wizard.sending
        padding: 24
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }
        background: Rectangle { radius: 16; color: AppThemes.current.surface }
        contentItem: BusyIndicator {
            running: wizard.sending
            visible: running
        }
    }

    // The conditions the service serves requests under; agreeing sends the request.
    Popup {
        id: conditions
        objectName: "conditionsSheet"
        parent: Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: Math.min(parent ? parent.width : 640, 640)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - height : 0
        height: Math.min(sheet.implicitHeight + 48 + 64, parent ? parent.height * 0.9 : 600)
        padding: 24
        enter: Transition { NumberAnimation { property: "y"; from: conditions.parent ? conditions.parent.height : 0; duration: 200; easing.type: Easing.OutCubic } }
        Overlay.modal: Rectangle { color: AppThemes.current.scrim }
        background: Rectangle {
            color: AppThemes.current.surface
            radius: 24
            Rectangle { // square bottom corners
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 24
                color: parent.color
            }
        }
        // The conditions scroll when the window is short; the two buttons always show.
        contentItem: ColumnLayout {
            spacing: 16
            Flickable {
                id: sheetFlick
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: sheet.implicitHeight
                contentWidth: width
                contentHeight: sheet.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: sheet
                    width: sheetFlick.width
                    spacing: 14
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "handshake"
                        size: 48
                        color: AppThemes.current.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "သဘောတူညီချက်"
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Fonts.body
                        font.bold: true
                        font.pixelSize: AppThemes.textTitle
                        color: AppThemes.current.bodyLarge
                    }
                    ConditionLine {
                        iconName: "check_circle"
                        iconColor: AppThemes.requestDone
                        text: "Imdb မြင့်ပီး လူကြိုက်များနိုင်သောကားဖြစ်ရပါမည်"
                    }
                    ConditionLine {
                        iconName: "check_circle"
                        iconColor: AppThemes.requestDone
                        text: "Quality 1080p အကြည် Raw Movie ရှိရပါမည်"
                    }
                    ConditionLine {
                        iconName: "info"
                        iconColor: AppThemes.noticeWarning
                        text: "ဒီအချက်တွေပြည့်စုံပါက Translator ဆီအပ်နှံပေးပီး အမြန်ဆုံး ဘာသာပြန်တင်ဆက်ပေးနိုင်ရန် ကြိုးစားပေးသွားဖြစ်ပါသည်။"
                    }
                    ConditionLine {
                        iconName: "warning"
                        iconColor: AppThemes.noticeWarning
                        text: "Telegram နှင့်အခြား Movie Channel များမှကူးယူဖော်ပြပေးမည်မဟုတ်သောကြောင့် ရှေ့မှတောင်းဆိုထားသော User များနှင့် Translator များအားလပ်ခြင်းခြေနေပေါ်မူတည်ပီး ကြာမြင့်နိုင်ပါသည်။"
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                OutlinedButton {
                    objectName: "conditionsDecline"
                    Layout.fillWidth: true
                    text: "မလုပ်တော့ပါ"
                    onClicked: conditions.close()
                }
                PrimaryButton {
                    objectName: "conditionsAgree"
                    Layout.fillWidth: true
                    text: "သဘောတူပါသည်"
                    onClicked: {
                        conditions.close();
                        wizard.agree();
                    }
                }
            }
        }
    }

    component ConditionLine: RowLayout {
        id: line
        property string iconName
        property color iconColor
        property string text
        Layout.fillWidth: true
        spacing: 12
        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: line.iconName
            size: 22
            color: line.iconColor
        }
        Label {
            Layout.fillWidth: true
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: AppThemes.textBody
            lineHeight: 1.2
            color: AppThemes.current.bodyMedium
        }
    }
}
