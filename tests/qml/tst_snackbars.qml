import QtQuick
import QtTest
import Zentri

// A per-screen controller's snackbar reaches this engine's Snackbars, even when no
// application-wide controller has been used here.
TestCase {
    id: testCase
    name: "Snackbars"
    when: windowShown

    Component { id: homeComponent; HomeController {} }

    SignalSpy { id: requests; target: Snackbars; signalName: "requested" }

    function test_controllerSnackbarReachesQml() {
        const home = createTemporaryObject(homeComponent, testCase);
        requests.clear();
        home._handleWatchMovieTap(); // nobody is signed in
        tryCompare(requests, "count", 1);
        compare(requests.signalArguments[0][0], "အသိပေးချက်");
        compare(requests.signalArguments[0][1], "Login ပြန်ဝင်ပေးပါ။");
    }

    function test_screensCallTheSameBus() {
        requests.clear();
        Snackbars.show("Title", "Message", { tone: "error" });
        compare(requests.count, 1);
        compare(requests.signalArguments[0][2].tone, "error");
    }
}
