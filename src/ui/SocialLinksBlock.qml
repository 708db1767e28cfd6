pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// "Follow us on" and the service's three social pages.
Column {
    id: root
    spacing: 12

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Follow us on"
        font.family: Fonts.title
        font.pixelSize: 14
        color: AppThemes.current.bodyMedium
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Repeater {
            model: [
                { key: "facebook", mark: "f", markFont: Fonts.title, colour: "#1877F2", link: SocialMediaLinks.facebook },
                { key: "tiktok", mark: "music_note", markFont: Fonts.icons, colour: "#010101", link: SocialMediaLinks.tiktok },
                { key: "telegram", mark: "send", markFont: Fonts.icons, colour: "#229ED9", link: SocialMediaLinks.telegram }
            ]
            delegate: AbstractButton {
                id: social
                required property var modelData
                objectName: "social_" + modelData.key
                width: 44
                height: 44
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: modelData.link
                background: Rectangle {
                    radius: width / 2
                    color: social.modelData.colour
                    opacity: social.down ? 0.8 : 1
                    border.width: social.modelData.key === "tiktok" ? 2 : 0
                    border.color: "#25F4EE"
                }
                contentItem: Text {
                    text: social.modelData.mark
                    font.family: social.modelData.markFont
                    font.bold: true
                    font.pixelSize: 22
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                // The browser first, then an in-app page, then the error.
                onClicked: {
                    if (SocialMediaLinks.open(modelData.link))
                        return;
                    Navigator.pushScreen("WebViewScreen", { url: modelData.link });
                    if (Navigator.currentScreen !== "WebViewScreen")
                        Snackbars.show("Error", "Could not launch " + modelData.link, {});
                }
            }
        }
    }
}
