pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// The first screen: checks the connection and the service's update record, then hands
// over to the automatic sign-in. Its contents never change; the dialogs appear over it and
// go with it when it closes.
Page {
    id: root
    objectName: "splashScreen"
    background: Rectangle { color: AppThemes.current.background }

    SplashController {
        id: splash
        onNoInternet: noInternetDialog.open()
        onUpdateAvailable: (version, downloadLink, changelog, canPostpone) => {
            updateDialog.version = version;
            updateDialog.downloadLink = downloadLink;
            updateDialog.changelog = changelog;
            updateDialog.canPostpone = canPostpone;
            updateDialog.open();
        }
    }

    Connections {
        target: AuthController
        function onAutoLoginFailed() { loginFailedDialog.open(); }
    }

    // Start once the first frame is on screen.
    Component.onCompleted: Qt.callLater(splash._checkConnectivityAndProceed) // qmllint disable

    Column {
        anchors.centerIn: parent
        spacing: 24
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/icons/zentriicon.png"
            height: 80
            width: 80
            sourceSize.width: 160
            sourceSize.height: 160
            fillMode: Image.PreserveAspectFit
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Checking for connection..."
            font.family: Fonts.body
            color: AppThemes.current.bodyLarge
        }
    }

    BadgeDialog {
        id: noInternetDialog
        objectName: "noInternetDialog"
        iconName: "wifi_off"
        iconColor: AppThemes.current.error
        heading: "No Internet Connection"
        text: "အင်တာနက်လိုင်းဖွင့်ပြီး ပြန်လည်ကြိုးစားပေးပါ။"
        TextButton {
            objectName: "closeAppButton"
            Layout.fillWidth: true
            text: "Close App"
            onClicked: Qt.quit()
        }
        PrimaryButton {
            objectName: "retryConnectionButton"
            Layout.fillWidth: true
            text: "Retry"
            onClicked: {
                noInternetDialog.close();
                splash._checkConnectivityAndProceed();
            }
        }
    }

    BadgeDialog {
        id: loginFailedDialog
        objectName: "loginFailedDialog"
        iconName: "sync_problem"
        iconColor: AppThemes.current.error
        heading: "Login Failed"
        text: "သင်၏အချက်အလက်များကို ရယူရာတွင် အမှားအယွင်းဖြစ်ပေါ်နေပါသည်။"
        TextButton {
            objectName: "loginPageButton"
            Layout.fillWidth: true
            text: "Login Page"
            onClicked: {
                loginFailedDialog.close();
                AuthController._clearSessionAndGoToLogin();
            }
        }
        PrimaryButton {
            objectName: "retryLoginButton"
            Layout.fillWidth: true
            text: "Retry"
            onClicked: {
                loginFailedDialog.close();
                AuthController.tryAutoLogin();
            }
        }
    }

    AppDialog {
        id: updateDialog
        objectName: "updateDialog"
        property string version: ""
        property string downloadLink: ""
        property var changelog: []
        property bool canPostpone: true

        parent: Overlay.overlay
        width: Math.min(parent ? parent.width - 64 : 480, 480)
        contentItem: ColumnLayout {
            spacing: AppThemes.spacing
            AnimationPlayer {
                Layout.alignment: Qt.AlignHCenter
                name: "update"
                width: 150
                height: 150
                Layout.preferredWidth: 150
                Layout.preferredHeight: 150
            }
            Label {
                Layout.fillWidth: true
                text: "Version အသစ်ထွက်နေပါပီ !"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textTitle
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            PlainLabel {
                objectName: "updateVersionLine"
                Layout.fillWidth: true
                text: "v" + updateDialog.version + " ကို အခုပဲ Update လုပ်လိုက်ပါ"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textLabel
                color: AppThemes.current.bodyMedium
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: changelogColumn.implicitHeight + 24
                color: AppThemes.current.background
                border.width: 1
                border.color: AppThemes.current.divider
                radius: 10
                Column {
                    id: changelogColumn
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 4
                    Label {
                        text: "What's New:"
                        font.family: Fonts.body
                        font.bold: true
                        color: AppThemes.current.bodyLarge
                    }
                    Repeater {
                        objectName: "changelogLines"
                        model: updateDialog.changelog
                        delegate: PlainLabel {
                            required property string modelData
                            width: changelogColumn.width
                            text: modelData
                            wrapMode: Text.Wrap
                            font.family: Fonts.body
                            color: AppThemes.current.bodyMedium
                        }
                    }
                }
            }
            Button {
                id: updateNowButton
                objectName: "updateNowButton"
                Layout.fillWidth: true
                text: "Update Now"
                background: Rectangle {
                    implicitHeight: 48
                    radius: AppThemes.cornerRadius
                    color: AppThemes.current.buttonBackground
                    opacity: updateNowButton.down ? 0.85 : 1
                }
                contentItem: Item {
                    implicitHeight: 24
                    implicitWidth: updateRow.implicitWidth
                    Row {
                        id: updateRow
                        anchors.centerIn: parent
                        spacing: AppThemes.spacingSmall
                        AppIcon { name: "download"; size: 20; color: AppThemes.current.buttonText; anchors.verticalCenter: parent.verticalCenter }
                        Label {
                            text: "Update Now"
                            color: AppThemes.current.buttonText
                            font.family: Fonts.title
                            font.bold: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
                onClicked: {
                    if (!ExternalLinks.openInBrowser(updateDialog.downloadLink))
                        Snackbars.show("Error", "Could not launch download link", {});
                }
            }
            TextButton {
                objectName: "maybeLaterButton"
                Layout.fillWidth: true
                visible: updateDialog.canPostpone
                text: "Maybe Later"
                onClicked: {
                    updateDialog.close();
                    splash._proceedToLogin();
                }
            }
        }
    }
}
