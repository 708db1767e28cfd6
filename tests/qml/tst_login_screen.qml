import QtQuick
import QtTest
import Zentri

// The login screen's field rules, its loading look and the remembered password visibility.
TestCase {
    id: testCase
    name: "LoginScreen"
    when: windowShown
    width: 800
    height: 900

    Component {
        id: screenComponent
        LoginScreen { width: 800; height: 900 }
    }

    function field(screen, name) {
        const item = findChild(screen, name);
        verify(item, name);
        return item;
    }

    function test_fieldRules_data() {
        return [
            { tag: "empty e-mail", email: "", password: "secret", emailError: "ကျေးဇူးပြု၍ Email ဖြည့်ပါ", passwordError: "" },
            { tag: "bad e-mail", email: "mg@example", password: "secret", emailError: "Email ပုံစံမမှန်ပါ", passwordError: "" },
            { tag: "blanks around e-mail pass", email: "  mg@example.com ", password: "secret", emailError: "", passwordError: "" },
            { tag: "empty password", email: "mg@example.com", password: "", emailError: "", passwordError: "ကျေးဇူးပြု၍ Password ဖြည့်ပါ" },
            { tag: "space in password", email: "mg@example.com", password: "two words", emailError: "", passwordError: "Password တွင် space မပါရပါ" }
        ];
    }
    function test_fieldRules(data) {
        const screen = createTemporaryObject(screenComponent, testCase);
        const email = field(screen, "loginEmailField");
        const password = field(screen, "loginPasswordField");
        email.text = data.email;
        password.text = data.password;
        // Nothing is judged before the first interaction or submit.
        compare(email.errorText, "");
        compare(password.errorText, "");
        field(screen, "loginButton").clicked();
        compare(email.errorText, data.emailError);
        compare(password.errorText, data.passwordError);
    }

    function test_validSubmitShowsTheLoadingLook() {
        const screen = createTemporaryObject(screenComponent, testCase);
        field(screen, "loginEmailField").text = "mg@example.com";
        field(screen, "loginPasswordField").text = "secret";
        const form = field(screen, "loginForm");
        const button = field(screen, "loginButton");
        button.clicked();
        // Busy at once: the form fades to 60 % and ignores input, the button shows its ring.
        compare(form.opacity, 0.6);
        verify(!form.enabled);
        verify(button.busy);
        // Nothing listens on the configured service, so the login fails and the form returns.
        tryCompare(form, "enabled", true, 20000);
        compare(form.opacity, 1);
    }

    function test_passwordVisibilityIsRemembered() {
        let screen = createTemporaryObject(screenComponent, testCase);
        const password = field(screen, "loginPasswordField");
        compare(password.echoMode, TextInput.Password);
        field(screen, "loginPasswordFieldToggle").clicked();
        compare(password.echoMode, TextInput.Normal);
        screen.destroy();
        wait(0);
        screen = createTemporaryObject(screenComponent, testCase);
        compare(field(screen, "loginPasswordField").echoMode, TextInput.Normal);
        field(screen, "loginPasswordFieldToggle").clicked();
        compare(field(screen, "loginPasswordField").echoMode, TextInput.Password);
    }

    function test_versionLine() {
        const screen = createTemporaryObject(screenComponent, testCase);
        compare(field(screen, "versionLine").text, "Version " + Qt.application.version);
        verify(Qt.application.version.length > 0);
    }
}
