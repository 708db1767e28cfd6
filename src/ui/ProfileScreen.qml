pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// The signed-in user's profile: picture (tap to change), name and e-mail, the way to the
// history, the recently watched rows and the devices section. Without a known user it asks
// the service for one once, and shows why when that fails, with Retry.
Page {
    id: root
    objectName: "profileScreen"
    background: Rectangle { color: AppThemes.current.background }

    readonly property var user: CurrentUser.user
    readonly property bool pictureBusy: ProfileController.busy

    header: TopBar {
        title: "Profile"
        centredTitle: true
        ThemeToggleButton { tooltip: "Change theme" }
    }

    ProfileUserLoader { id: userLoader }

    function reload(): void {
        if (root.user)
            AuthController.refreshUserData();
        else
            userLoader.retry();
        DevicesController.fetchDevices();
    }

    Component.onCompleted: {
        userLoader.ensureUser();
        Qt.callLater(() => DevicesController.fetchDevices()); // qmllint disable
    }

    // No user yet: a ring while it is asked for, the reason and Retry when that failed.
    BusyIndicator {
        objectName: "profileLoading"
        anchors.centerIn: parent
        visible: !root.user && userLoader.status !== RequestState.Failed
        running: visible
    }
    ColumnLayout {
        objectName: "profileUserError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: AppThemes.spacing
        visible: !root.user && userLoader.status === RequestState.Failed
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "cloud_off"
            size: 48
            color: AppThemes.current.bodyMedium
        }
        PlainLabel {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: userLoader.errorText
            font.family: Fonts.body
            color: AppThemes.current.bodyLarge
        }
        PrimaryButton {
            objectName: "profileRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: userLoader.retry()
        }
    }

    Flickable {
        id: flick
        objectName: "profileFlickable"
        anchors.fill: parent
        visible: !!root.user
        clip: true
        contentHeight: Math.max(page.implicitHeight + 1, height + 1) // scrollable even when it fits
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            width: Math.min(flick.width - 24, 900)
            x: (flick.width - width) / 2
            spacing: AppThemes.spacingLarge

            // Picture, name and e-mail.
            RowLayout {
                objectName: "profileHeader"
                Layout.fillWidth: true
                Layout.topMargin: AppThemes.spacing
                spacing: AppThemes.spacingLarge

                Item {
                    id: pictureBox
                    objectName: "profilePicture"
                    Layout.preferredWidth: 80
                    Layout.preferredHeight: 80
                    readonly property string source: root.user && root.user.profile_image ? root.user.profile_image : ""

                    Rectangle {
                        anchors.fill: parent
                        radius: 40
                        color: Qt.rgba(AppThemes.current.bodyLarge.r, AppThemes.current.bodyLarge.g,
                                       AppThemes.current.bodyLarge.b, 0.06)
                    }
                    Image {
                        id: picture
                        objectName: "profileImage"
                        anchors.fill: parent
                        anchors.margins: 3
                        source: pictureBox.source.length > 0 ? RemoteImages.source(pictureBox.source) : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        sourceSize.width: 160
                        sourceSize.height: 160
                        visible: status === Image.Ready
                    }
                    // Rounds the square picture off by painting the page colour into its corners. The
                    // ring reaches past the corners (37 √2 from the centre) by more than the
                    // edge's smoothing, so that no corner pixel shows beyond it.
                    Rectangle {
                        anchors.centerIn: parent
                        width: 74 + 36
                        height: width
                        radius: width / 2
                        visible: picture.visible
                        color: "transparent"
                        border.width: 18
                        border.color: AppThemes.current.background
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 40
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.rgba(AppThemes.current.bodyLarge.r, AppThemes.current.bodyLarge.g,
                                              AppThemes.current.bodyLarge.b, 0.14)
                    }
                    AppIcon {
                        objectName: "profilePersonIcon"
                        anchors.centerIn: parent
                        visible: picture.status !== Image.Ready && picture.status !== Image.Loading
                        name: "person"
                        size: 44
                        color: AppThemes.current.bodyMedium
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        visible: picture.status === Image.Loading
                        running: visible
                    }
                    Rectangle {
                        objectName: "profilePictureBusy"
                        anchors.fill: parent
                        radius: 40
                        visible: root.pictureBusy
                        color: Qt.rgba(0, 0, 0, 0.55)
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            visible: parent.visible
                            running: visible
                            Material.accent: AppThemes.onVeil
                        }
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 28
                        height: 28
                        radius: 14
                        color: AppThemes.current.primary
                        border.width: 2
                        border.color: AppThemes.current.background
                        AppIcon { anchors.centerIn: parent; name: "photo_camera"; size: 15; color: AppThemes.current.buttonText }
                    }
                    MouseArea {
                        id: pictureArea
                        objectName: "profilePictureArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: root.pictureBusy ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onClicked: if (!root.pictureBusy) ProfileController.changeProfileImage()
                        ToolTip.visible: containsMouse
                        ToolTip.text: "Change profile photo"
                        ToolTip.delay: 500
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    PlainLabel {
                        objectName: "profileUserName"
                        Layout.fillWidth: true
                        text: root.user ? root.user.username : ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Fonts.title
                        font.pixelSize: AppThemes.textHeadline
                        font.weight: Font.ExtraBold
                        color: AppThemes.current.bodyLarge
                    }
                    PlainLabel {
                        objectName: "profileUserEmail"
                        Layout.fillWidth: true
                        text: root.user ? root.user.email : ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Fonts.body
                        font.pixelSize: AppThemes.textSmall
                        color: AppThemes.current.bodyMedium
                    }
                }
            }

            SectionHeading {
                objectName: "activityHeading"
                Layout.fillWidth: true
                text: "Activity"
            }

            // The way to the history.
            Rectangle {
                objectName: "historyEntry"
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                radius: 16
                color: AppThemes.current.card
                border.width: 1
                border.color: AppThemes.current.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppThemes.spacingLarge
                    anchors.rightMargin: AppThemes.spacing
                    spacing: AppThemes.spacing
                    Rectangle {
                        Layout.preferredWidth: 42
                        Layout.preferredHeight: 42
                        radius: 12
                        color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 0.12)
                        AppIcon { anchors.centerIn: parent; name: "history"; size: 24; color: AppThemes.current.primary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        PlainLabel {
                            Layout.fillWidth: true
                            text: "Download & Stream History"
                            elide: Text.ElideRight
                            font.family: Fonts.title
                            font.bold: true
                            font.pixelSize: AppThemes.textBodyLarge
                            color: AppThemes.current.bodyLarge
                        }
                        PlainLabel {
                            Layout.fillWidth: true
                            text: "Your recent download and watch activity"
                            elide: Text.ElideRight
                            font.family: Fonts.body
                            font.pixelSize: AppThemes.textSmall
                            color: AppThemes.current.bodyMedium
                        }
                    }
                    AppIcon { name: "chevron_right"; size: 24; color: AppThemes.current.bodyMedium }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppThemes.current.textOnSurface
                    opacity: historyTap.pressed ? 0.08 : historyHover.hovered ? 0.03 : 0
                }
                HoverHandler { id: historyHover; cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    id: historyTap
                    onTapped: Navigator.pushNamed("/history")
                }
            }

            // Both rows sit together here, so each names its kind.
            RecentHorizontalList {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                title: "Recently Watched Movies"
                failureTitle: "Could not load Recently Watched Movies"
            }
            RecentHorizontalList {
                kind: TitleKind.Series
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                title: "Recently Watched Series"
                failureTitle: "Could not load Recently Watched Series"
            }

            ProfileDevicesSection { Layout.fillWidth: true }

            Item { Layout.preferredHeight: 32 - page.spacing }
        }
    }
}
