pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// The frame of every football card: rounded, a thin border, a soft shadow, a diagonal
// gradient, and a header with the league's icon, its name and a badge. The body goes in
// as children.
Item {
    id: root
    property string league: ""
    property string badge: ""
    // What a screen reader says for the card (the teams).
    property string spokenName: root.league
    Accessible.role: Accessible.Button
    Accessible.name: root.spokenName
    property color badgeColor: AppThemes.badgeLive
    default property alias body: bodySlot.data

    signal tapped()

    Rectangle {
        // The soft shadow under the card.
        anchors.fill: card
        anchors.topMargin: 4
        anchors.leftMargin: 1
        anchors.rightMargin: -1
        anchors.bottomMargin: -5
        radius: card.radius
        color: AppThemes.current.cardShadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 20
        border.width: 1
        border.color: Qt.alpha(AppThemes.current.divider, AppThemes.current.divider.a * 0.5)
        // Horizontal and vertical halves together make the gradient run corner to corner.
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppThemes.current.matchCardStart }
            GradientStop { position: 1; color: AppThemes.current.matchCardEnd }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            opacity: 0.5
            gradient: Gradient {
                GradientStop { position: 0; color: AppThemes.current.matchCardStart }
                GradientStop { position: 1; color: AppThemes.current.matchCardEnd }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppThemes.spacingLarge
        spacing: AppThemes.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: AppThemes.spacingSmall
            Item {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Image {
                    id: leagueIcon
                    objectName: "leagueIcon"
                    anchors.fill: parent
                    source: FootballLabels.leagueIcon(root.league, ThemeController.isDarkMode)
                    sourceSize.width: 40
                    sourceSize.height: 40
                    fillMode: Image.PreserveAspectFit
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: leagueIcon.status === Image.Error
                    name: "emoji_events"
                    size: 18
                    color: AppThemes.trophy
                }
            }
            PlainLabel {
                objectName: "leagueName"
                Layout.fillWidth: true
                text: root.league
                font.family: Fonts.title
                font.weight: Font.DemiBold
                font.pixelSize: AppThemes.textBody
                color: AppThemes.current.bodyLarge
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "cardBadge"
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 6
                radius: height / 2
                color: root.badgeColor
                PlainLabel {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.badge
                    font.family: Fonts.title
                    font.bold: true
                    font.pixelSize: AppThemes.textCaption
                    font.letterSpacing: 1.5
                    color: AppThemes.onBadge
                }
            }
        }
        Item {
            id: bodySlot
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // Tab reaches it; Enter or Space acts as a click.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.tapped();
            event.accepted = true;
        }
    }
    FocusMark { shown: root.activeFocus; radius: 16 }
}
