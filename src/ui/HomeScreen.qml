pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// Where a signed-in user lands: the profile header (picture, name, e-mail, watch and
// devices buttons), the social pages and the version line. Pulling down refreshes the user.
Page {
    id: root
    objectName: "homeScreen"
    background: Rectangle { color: AppThemes.current.background }

    readonly property var user: CurrentUser.user
    readonly property bool pictureBusy: ProfileController.busy

    function _handleRefresh() { AuthController.refreshUserData(); }
    function reload(): void { root._handleRefresh(); }

    HomeController {
        id: home
        onActiveDevicesReady: devicesDialog.open()
    }

    Connections {
        target: AuthController
        function onLogoutConfirmationRequested() { logoutDialog.open(); }
    }

    Flickable {
        id: flick
        objectName: "homeFlickable"
        anchors.fill: parent
        contentHeight: Math.max(page.implicitHeight + 1, height + 1) // scrollable even when it fits
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        // Pulling the page this far below its top and letting go refreshes. Past the top the
        // page moves half as far as the pointer, so this is a mouse drag of about 100 px.
        readonly property real pullThreshold: 45
        readonly property real pullDistance: Math.max(0, -contentY)
        readonly property bool pullArmed: dragging && pullDistance >= pullThreshold
        // The release is seen before the page springs back, so the same test decides.
        onDraggingChanged: {
            if (!dragging && pullDistance >= pullThreshold)
                root._handleRefresh();
        }

        ColumnLayout {
            id: page
            width: Math.min(flick.width, 1200)
            x: (flick.width - width) / 2
            spacing: 0

            // The profile header, or a ring while nobody is known yet.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                visible: !root.user
                BusyIndicator { anchors.centerIn: parent; running: parent.visible }
            }

            Rectangle {
                id: header
                objectName: "profileHeader"
                visible: !!root.user
                Layout.fillWidth: true
                Layout.preferredHeight: headerColumn.implicitHeight + 40
                color: AppThemes.current.card
                // Only the lower corners are rounded: a square strip covers the upper ones.
                radius: 30
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: parent.radius
                    color: parent.color
                }
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.topMargin: 6
                    anchors.bottomMargin: -6
                    radius: parent.radius
                    color: AppThemes.current.cardShadow
                }

                ColumnLayout {
                    id: headerColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 20
                    spacing: AppThemes.spacing

                    RowLayout {
                        Layout.fillWidth: true
                        ThemeToggleButton {}
                        Item { Layout.fillWidth: true }
                        RefreshButton {
                            busy: AuthController.refreshing
                            onClicked: root.reload()
                        }
                        IconButton {
                            objectName: "profileButton"
                            iconName: "manage_accounts"
                            tooltip: "Profile"
                            onClicked: Navigator.pushNamed("/profile")
                        }
                        IconButton {
                            objectName: "logoutButton"
                            iconName: "logout"
                            iconColor: AppThemes.current.signOutIcon
                            tooltip: "Logout"
                            onClicked: AuthController.logout()
                        }
                    }

                    // The picture: a circle of radius 50, the pencil badge, the busy veil.
                    Item {
                        objectName: "profilePicture"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 100
                        Layout.preferredHeight: 100

                        Rectangle {
                            anchors.fill: parent
                            radius: 50
                            color: AppThemes.current.avatarFill
                        }
                        Image {
                            id: picture
                            objectName: "profileImage"
                            anchors.fill: parent
                            source: root.user && root.user.profile_image ? RemoteImages.source(root.user.profile_image) : ""
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            sourceSize.width: 200
                            sourceSize.height: 200
                            visible: status === Image.Ready
                        }
                        // Rounds the square picture off by painting the corners in the panel colour. The
                        // ring reaches past the corners (50 √2 from the centre) by more than the
                        // edge's smoothing, so that no corner pixel shows beyond it.
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width + 46
                            height: parent.height + 46
                            radius: width / 2
                            color: "transparent"
                            border.width: 23
                            border.color: header.color
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: picture.status !== Image.Ready && picture.status !== Image.Loading
                            name: "person"
                            size: 50
                            color: AppThemes.current.avatarIcon
                        }
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: picture.status === Image.Loading
                            running: visible
                        }
                        Rectangle {
                            objectName: "pictureBusyVeil"
                            anchors.fill: parent
                            radius: 50
                            visible: root.pictureBusy
                            color: AppThemes.pictureVeil
                            BusyIndicator {
                                anchors.centerIn: parent
                                running: parent.visible
                                Material.accent: AppThemes.onVeil
                            }
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: 30
                            height: 30
                            radius: 15
                            color: AppThemes.current.primary
                            AppIcon { anchors.centerIn: parent; name: "edit"; size: 16; color: AppThemes.current.buttonText }
                        }
                        MouseArea {
                            objectName: "profilePictureArea"
                            anchors.fill: parent
                            cursorShape: root.pictureBusy ? Qt.ArrowCursor : Qt.PointingHandCursor
                            onClicked: if (!root.pictureBusy) ProfileController.changeProfileImage()
                        }
                    }

                    PlainLabel {
                        objectName: "userName"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.user ? root.user.username : ""
                        elide: Text.ElideRight
                        font.family: Fonts.title
                        font.pixelSize: AppThemes.textHeadline
                        font.bold: true
                        color: AppThemes.current.headlineSmall
                    }
                    PlainLabel {
                        objectName: "userEmail"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.user ? root.user.email : ""
                        elide: Text.ElideRight
                        font.family: Fonts.body
                        font.pixelSize: AppThemes.textBody
                        color: AppThemes.current.textMuted
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: buttons.implicitHeight + 32
                        radius: 16
                        color: AppThemes.current.background
                        ColumnLayout {
                            id: buttons
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: AppThemes.spacing

                            PrimaryButton {
                                objectName: "watchButton"
                                Layout.fillWidth: true
                                text: "Movie ကြည့်ရန်"
                                iconName: "movie"
                                busy: home.registering
                                enabled: !home.registering
                                onClicked: home._handleWatchMovieTap()
                            }

                            OutlinedButton {
                                objectName: "devicesButton"
                                Layout.fillWidth: true
                                text: "အသုံးပြုနေသော device များ"
                                iconName: "devices"
                                font.pixelSize: AppThemes.textBodyLarge
                                busy: home.loadingDevices
                                enabled: !home.loadingDevices
                                onClicked: home.loadActiveDevices()
                            }
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 30 }

            SocialLinksBlock { Layout.alignment: Qt.AlignHCenter }

            VersionLine {
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.bottomMargin: 20
            }
        }
    }

    // The pull-to-refresh mark: follows the pull and turns with it, takes the primary colour
    // once letting go would refresh, and spins only while a refresh runs.
    Rectangle {
        objectName: "refreshIndicator"
        readonly property bool armed: flick.pullArmed
        anchors.horizontalCenter: parent.horizontalCenter
        y: AuthController.refreshing ? 16 : Math.min(16, flick.pullDistance - 48)
        visible: AuthController.refreshing || flick.pullDistance > 8
        width: 40
        height: 40
        radius: 20
        color: AppThemes.current.card
        border.width: 1
        border.color: AppThemes.current.divider
        z: 10
        AppIcon {
            anchors.centerIn: parent
            visible: !AuthController.refreshing
            name: "refresh"
            size: 24
            rotation: 270 * Math.min(1, flick.pullDistance / flick.pullThreshold)
            color: parent.armed ? AppThemes.current.primary : AppThemes.current.bodyMedium
            opacity: parent.armed ? 1 : 0.6
        }
        BusyIndicator {
            anchors.fill: parent
            padding: 6
            running: AuthController.refreshing
            visible: running
        }
    }

    ActiveDevicesDialog { id: devicesDialog }

    BadgeDialog {
        id: logoutDialog
        objectName: "logoutConfirmDialog"
        cancellable: true
        iconName: "exit_to_app"
        iconColor: AppThemes.current.error
        heading: "Logout"
        text: "သင်၏အကောင့်မှ ထွက်ခွာရန် သေချာပါသလား?"
        TextButton {
            objectName: "logoutCancelButton"
            Layout.fillWidth: true
            text: "Cancel"
            onClicked: logoutDialog.close()
        }
        DangerButton {
            objectName: "logoutConfirmButton"
            Layout.fillWidth: true
            text: "Confirm"
            onClicked: {
                logoutDialog.close();
                AuthController.confirmLogout();
            }
        }
    }
}
