pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// Creating an account: name, e-mail, password and its confirmation. A created account
// is not signed in; the user goes on to the login screen.
Page {
    id: root
    objectName: "registerScreen"
    background: Rectangle { color: AppThemes.current.background }

    property bool submitted: false
    // The address sent with the request in flight, handed to the login screen on success.
    property string registeredEmail: ""
    property var touched: ({})

    function errorFor(field: string): string {
        if (!submitted && !touched[field])
            return "";
        switch (field) {
        case "name": return FieldValidators.nameError(nameField.text);
        case "email": return FieldValidators.registerEmailError(emailField.text);
        case "password": return FieldValidators.passwordError(passwordField.text);
        default: return FieldValidators.confirmationError(confirmField.text, passwordField.text);
        }
    }
    function touch(field: string) {
        const next = Object.assign({}, touched);
        next[field] = true;
        touched = next;
    }
    function submit() {
        if (registerController.loading)
            return;
        submitted = true;
        if (FieldValidators.nameError(nameField.text) !== ""
                || FieldValidators.registerEmailError(emailField.text) !== ""
                || FieldValidators.passwordError(passwordField.text) !== ""
                || FieldValidators.confirmationError(confirmField.text, passwordField.text) !== "")
            return;
        registeredEmail = emailField.text.trim();
        registerController.registerAccount(nameField.text.trim(), registeredEmail, passwordField.text);
    }

    RegisterController {
        id: registerController
        onStateChanged: {
            if (status === RequestState.Done && hasAnswer) {
                if (succeeded) {
                    Snackbars.show("အောင်မြင်ပါသည်", message, { position: "top", tone: "success" });
                    Navigator.replaceAllNamed("/login", root.registeredEmail);
                } else {
                    Snackbars.show("Error", message, { position: "top", tone: "error" });
                }
            } else if (status === RequestState.Failed) {
                Snackbars.show("အသိပေးချက်", errorText, { position: "top", tone: "error" });
            }
        }
    }

    header: TopBar {
        title: "အကောင့်သစ်ဖွင့်ရန်"
        centredTitle: true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true // scrolled content never runs under the transparent top bar
        contentHeight: form.implicitHeight + 2 * AppThemes.pageMargin
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            objectName: "registerForm"
            width: Math.min(flick.width - 2 * AppThemes.pageMargin, AppThemes.formWidth)
            x: (flick.width - width) / 2
            y: AppThemes.pageMargin
            spacing: 10
            enabled: !registerController.loading
            opacity: registerController.loading ? 0.6 : 1

            Label { text: "အမည်"; font.family: Fonts.body; font.bold: true; color: AppThemes.current.bodyLarge }
            AppTextField {
                id: nameField
                objectName: "registerNameField"
                Layout.fillWidth: true
                placeholderText: "သင်၏အမည်ကိုထည့်ပါ"
                errorText: root.errorFor("name")
                field.onTextEdited: root.touch("name")
            }
            Label { text: "Email"; font.family: Fonts.body; font.bold: true; color: AppThemes.current.bodyLarge }
            AppTextField {
                id: emailField
                objectName: "registerEmailField"
                Layout.fillWidth: true
                placeholderText: "you@example.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                errorText: root.errorFor("email")
                field.onTextEdited: root.touch("email")
            }
            Label { text: "Password"; font.family: Fonts.body; font.bold: true; color: AppThemes.current.bodyLarge }
            PasswordField {
                id: passwordField
                objectName: "registerPasswordField"
                Layout.fillWidth: true
                revealed: PasswordVisibility.passwordVisible
                onToggled: PasswordVisibility.passwordVisible = !PasswordVisibility.passwordVisible
                errorText: root.errorFor("password")
                field.onTextEdited: root.touch("password")
            }
            Label { text: "Confirm Password"; font.family: Fonts.body; font.bold: true; color: AppThemes.current.bodyLarge }
            PasswordField {
                id: confirmField
                objectName: "registerConfirmField"
                Layout.fillWidth: true
                revealed: PasswordVisibility.confirmPasswordVisible
                onToggled: PasswordVisibility.confirmPasswordVisible = !PasswordVisibility.confirmPasswordVisible
                errorText: root.errorFor("confirm")
                field.onTextEdited: root.touch("confirm")
                onAccepted: root.submit()
            }
            PrimaryButton {
                objectName: "registerButton"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: "အကောင့်ဖွင့်မည်"
                busy: registerController.loading
                enabled: !registerController.loading
                onClicked: root.submit()
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Label { text: "အကောင့်ရှိပြီးသားလား ?"; font.family: Fonts.body; color: AppThemes.current.bodyMedium }
                TextButton {
                    objectName: "loginLink"
                    text: "Login ဝင်ပါ"
                    Material.foreground: AppThemes.current.primary
                    onClicked: Navigator.pushNamed("/login")
                }
            }
        }
    }
}
