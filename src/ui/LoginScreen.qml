pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// Signing in: e-mail and password, browsing without an account, the way to registration,
// the social pages and the version line.
Page {
    id: root
    objectName: "loginScreen"
    background: Rectangle { color: AppThemes.current.background }

    // The address an account was just registered with, filled in for the first sign-in.
    property string email: ""
    property bool submitted: false
    property bool emailTouched: false
    property bool passwordTouched: false
    readonly property string emailError: (submitted || emailTouched) ? FieldValidators.loginEmailError(emailField.text) : ""
    readonly property string passwordError: (submitted || passwordTouched) ? FieldValidators.passwordError(passwordField.text) : ""

    function submit() {
        if (loginController.loading)
            return;
        submitted = true;
        if (FieldValidators.loginEmailError(emailField.text) !== "" || FieldValidators.passwordError(passwordField.text) !== "")
            return;
        loginController.login(emailField.text.trim(), passwordField.text);
    }

    LoginController {
        id: loginController
        onStateChanged: {
            if (status === RequestState.Done && succeeded) {
                Snackbars.show("အောင်မြင်ပါသည်", "Login ဝင်ခြင်း အောင်မြင်ပါသည်", { position: "top", tone: "success" });
                Navigator.replaceAllNamed("/home");
            } else if (status === RequestState.Failed) {
                Snackbars.show("အသိပေးချက်", errorText, { position: "top", tone: "error" });
            }
        }
    }

    header: ToolBar {
        background: Item {}
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 52
            ThemeToggleButton {}
            Item { Layout.fillWidth: true }
            Image {
                source: "qrc:/assets/icons/zentriicon.png"
                Layout.preferredHeight: 30
                Layout.preferredWidth: 30
                sourceSize.width: 60
                sourceSize.height: 60
                fillMode: Image.PreserveAspectFit
            }
            Label {
                text: "Zentri Movie"
                font.family: Fonts.title
                font.bold: true
                font.pixelSize: AppThemes.topBarTitleSize
                color: AppThemes.current.topBarTitle
            }
            Item { Layout.fillWidth: true }
        }
    }

    Flickable {
        id: flick
        objectName: "loginFlickable"
        anchors.fill: parent
        clip: true // scrolled content never runs under the transparent top bar
        contentHeight: form.implicitHeight + 2 * AppThemes.pageMargin
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            objectName: "loginForm"
            width: Math.min(flick.width - 2 * AppThemes.pageMargin, AppThemes.formWidth)
            x: (flick.width - width) / 2
            y: AppThemes.pageMargin
            spacing: AppThemes.spacing
            enabled: !loginController.loading
            opacity: loginController.loading ? 0.6 : 1

            Label {
                Layout.fillWidth: true
                text: "သင့်အကောင့် Login ဝင်ပေးပါ"
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textDisplay
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            Label {
                Layout.fillWidth: true
                text: "ဝယ်ယူထားတဲ့ Email , Password ရိုက်ထည့်ပေးပါ"
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyMedium
            }
            Label {
                Layout.topMargin: 12
                text: "Email"
                font.family: Fonts.body
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            AppTextField {
                id: emailField
                objectName: "loginEmailField"
                Layout.fillWidth: true
                placeholderText: "you@example.com"
                text: root.email
                inputMethodHints: Qt.ImhEmailCharactersOnly
                errorText: root.emailError
                field.onTextEdited: root.emailTouched = true
                onAccepted: passwordField.field.forceActiveFocus()
            }
            Label {
                text: "Password"
                font.family: Fonts.body
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            PasswordField {
                id: passwordField
                objectName: "loginPasswordField"
                Layout.fillWidth: true
                revealed: PasswordVisibility.loginPasswordVisible
                onToggled: PasswordVisibility.loginPasswordVisible = !PasswordVisibility.loginPasswordVisible
                errorText: root.passwordError
                field.onTextEdited: root.passwordTouched = true
                onAccepted: root.submit()
            }
            PrimaryButton {
                objectName: "loginButton"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: "Log In"
                busy: loginController.loading
                enabled: !loginController.loading
                onClicked: root.submit()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Rectangle { Layout.fillWidth: true; height: 1; color: AppThemes.current.divider }
                Label { text: "Or"; color: AppThemes.current.bodyMedium; font.family: Fonts.body }
                Rectangle { Layout.fillWidth: true; height: 1; color: AppThemes.current.divider }
            }
            OutlinedButton {
                objectName: "browseButton"
                Layout.fillWidth: true
                text: "ဘာတွေရှိလဲကြည့်မယ်"
                iconName: "people"
                iconSize: 20
                tint: AppThemes.current.primary
                outlineColor: AppThemes.current.primary
                onClicked: Navigator.pushNamed("/categories")
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Label {
                    text: "အကောင့်မရှိဘူးလား ?"
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                TextButton {
                    objectName: "registerLink"
                    text: "အကောင့်ဖွင့်ပါ"
                    Material.foreground: AppThemes.current.primary
                    onClicked: Navigator.pushNamed("/register")
                }
            }
            SocialLinksBlock {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
            }
            VersionLine {
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
        }
    }
}
