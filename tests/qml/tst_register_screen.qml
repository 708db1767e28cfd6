import QtQuick
import QtTest
import Zentri

// The registration screen's field rules: the e-mail as typed, the confirmation to the letter.
TestCase {
    id: testCase
    name: "RegisterScreen"
    when: windowShown
    width: 800
    height: 1000

    Component {
        id: screenComponent
        RegisterScreen { width: 800; height: 1000 }
    }

    function field(screen, name) {
        const item = findChild(screen, name);
        verify(item, name);
        return item;
    }

    function test_rules_data() {
        return [
            { tag: "valid", name: "Mg Mg", email: "mg@example.com", password: "secret", confirm: "secret",
              errors: ["", "", "", ""] },
            { tag: "blank name", name: "   ", email: "mg@example.com", password: "secret", confirm: "secret",
              errors: ["ကျေးဇူးပြု၍ အမည်ဖြည့်ပါ", "", "", ""] },
            { tag: "blanks around e-mail rejected", name: "Mg", email: " mg@example.com ", password: "secret", confirm: "secret",
              errors: ["", "Email ပုံစံမမှန်ပါ", "", ""] },
            { tag: "case-only difference", name: "Mg", email: "mg@example.com", password: "Secret", confirm: "secret",
              errors: ["", "", "", "Password များ တူညီမှုမရှိပါ"] },
            { tag: "space in password", name: "Mg", email: "mg@example.com", password: "a b", confirm: "a b",
              errors: ["", "", "Password တွင် space မပါရပါ", ""] }
        ];
    }
    function test_rules(data) {
        const screen = createTemporaryObject(screenComponent, testCase);
        const names = ["registerNameField", "registerEmailField", "registerPasswordField", "registerConfirmField"];
        const values = [data.name, data.email, data.password, data.confirm];
        for (let i = 0; i < names.length; ++i)
            field(screen, names[i]).text = values[i];
        field(screen, "registerButton").clicked();
        for (let i = 0; i < names.length; ++i)
            compare(field(screen, names[i]).errorText, data.errors[i], names[i]);
        // Only a valid form starts the request (and with it the loading look).
        const valid = data.errors.every(e => e === "");
        compare(field(screen, "registerForm").enabled, !valid);
    }
}
