pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// "Follow us on" and the service's three social pages.
Column {
    id: root
    spacing: AppThemes.spacing

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Follow us on"
        font.family: Fonts.title
        font.pixelSize: AppThemes.textBody
        color: AppThemes.current.bodyMedium
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Repeater {
            model: [
                { key: "facebook", name: "Facebook", mark: "f", markFont: Fonts.title, colour: AppThemes.brandFacebook, link: SocialMediaLinks.facebook },
                { key: "tiktok", name: "TikTok", mark: "music_note", markFont: Fonts.icons, colour: AppThemes.brandTiktok, link: SocialMediaLinks.tiktok },
                { key: "telegram", name: "Telegram", mark: "send", markFont: Fonts.icons, colour: AppThemes.brandTelegram, link: SocialMediaLinks.telegram }
            ]
            delegate: AbstractButton {
                id: social
                required property var modelData
                objectName: "social_" + modelData.key
                Accessible.name: social.modelData.name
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
                    border.color: AppThemes.brandTiktokRing
                }
                FocusMark { shown: social.visualFocus; radius: width / 2 + 3 }
                contentItem: Text {
                    text: social.modelData.mark
                    font.family: social.modelData.markFont
                    font.bold: true
                    font.pixelSize: AppThemes.textMark
                    color: AppThemes.onBrand
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                // The browser first, then an in-app page, then the error.
                onClicked: LinkOpener.openWebLink(modelData.link)
            }
        }
    }
}
