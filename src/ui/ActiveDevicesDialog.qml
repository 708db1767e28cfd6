pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zentri

// "Active Devices": the account's devices as DevicesController holds them, live, with a
// sign-out for each; stays open while a device is signed out and the list reloads.
AppDialog {
    id: root
    objectName: "activeDevicesDialog"
    cancellable: true
    parent: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 500, 500)
    title: "Active Devices"

    contentItem: Item {
        // Scrolls rather than growing past a small window (title and buttons take about 200 px).
        implicitHeight: Math.min(body.implicitHeight, 460, Math.max(120, (root.parent ? root.parent.height : 800) - 200))
        Flickable {
            anchors.fill: parent
            contentHeight: body.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: body
                width: parent.width
                spacing: AppThemes.spacingSmall

                BusyIndicator {
                    objectName: "devicesLoading"
                    Layout.alignment: Qt.AlignHCenter
                    visible: DevicesController.loading
                    running: visible
                }
                PlainLabel {
                    objectName: "devicesError"
                    Layout.fillWidth: true
                    visible: DevicesController.status === RequestState.Failed
                    text: "Error loading devices: " + DevicesController.errorText
                    wrapMode: Text.Wrap
                    color: AppThemes.current.error
                    font.family: Fonts.body
                }
                Label {
                    objectName: "devicesEmpty"
                    Layout.fillWidth: true
                    visible: DevicesController.status === RequestState.Done && DevicesController.devices.length === 0
                    text: "Device များဝင်ထားခြင်းမရှိပါ။"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                Repeater {
                    objectName: "deviceCards"
                    model: DevicesController.status === RequestState.Done ? DevicesController.devices : []
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "deviceCard" + index
                        Layout.fillWidth: true
                        implicitHeight: Math.max(64, cardRow.implicitHeight + 16)
                        radius: 12
                        color: AppThemes.current.card
                        border.width: 1
                        border.color: AppThemes.current.divider
                        RowLayout {
                            id: cardRow
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 4
                            spacing: AppThemes.spacing
                            Image {
                                source: DevicePresentation.getDeviceImage(card.modelData.type)
                                Layout.preferredHeight: 40
                                Layout.preferredWidth: 40
                                sourceSize.width: 80
                                sourceSize.height: 80
                                fillMode: Image.PreserveAspectFit
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                PlainLabel {
                                    objectName: "deviceName"
                                    Layout.fillWidth: true
                                    text: DevicePresentation.deviceTitle(card.modelData.name, card.modelData.model, card.modelData.type)
                                    elide: Text.ElideRight
                                    font.family: Fonts.title
                                    font.bold: true
                                    color: AppThemes.current.bodyLarge
                                }
                                ThisDeviceMark { visible: card.modelData.isThisDevice === true }
                                PlainLabel {
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    text: DevicePresentation.deviceDetails(card.modelData.name, card.modelData.model, card.modelData.type)
                                    elide: Text.ElideRight
                                    font.family: Fonts.body
                                    font.pixelSize: AppThemes.textCaption
                                    color: AppThemes.current.bodyMedium
                                }
                            }
                            IconButton {
                                objectName: "removeDevice" + card.index
                                iconName: "delete"
                                iconColor: AppThemes.current.signOutIcon
                                tooltip: "Logout"
                                // An entry without an id cannot be signed out.
                                enabled: card.modelData.id !== null && card.modelData.id !== undefined
                                onClicked: confirmDialog.ask(card.modelData.id)
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    visible: bindLine.visible
                    color: AppThemes.current.divider
                }
                Label {
                    id: bindLine
                    Layout.fillWidth: true
                    visible: DevicesController.status === RequestState.Done && DevicesController.devices.length > 0
                             && DevicesController.bind.length > 0
                    text: "နောက်ဆုံး Logout ထွက်ထားသောနေ့"
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                PlainLabel {
                    objectName: "bindDate"
                    Layout.fillWidth: true
                    visible: bindLine.visible
                    text: BindDateFormat.formatBindDate(DevicesController.bind)
                    font.family: Fonts.title
                    font.bold: true
                    color: AppThemes.current.bodyLarge
                }
            }
        }
    }

    footer: DialogButtonBox {
        TextButton {
            objectName: "closeDevicesButton"
            text: "Close"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
        }
        onRejected: root.close()
    }

    AppDialog {
        id: confirmDialog
        objectName: "deviceLogoutDialog"
        cancellable: true
        property var deviceId: null
        function ask(id) {
            deviceId = id;
            open();
        }
        parent: Overlay.overlay
        width: Math.min(parent ? parent.width - 32 : 500, 500)
        contentItem: ColumnLayout {
            spacing: AppThemes.spacing
            AnimationPlayer {
                Layout.alignment: Qt.AlignHCenter
                name: "logout"
                Layout.preferredWidth: 250
                Layout.preferredHeight: 250
            }
            Label {
                Layout.fillWidth: true
                text: "Device Logout ထွက်မှာလား ?"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Fonts.body
                font.pixelSize: AppThemes.textTitle
                font.bold: true
                color: AppThemes.current.bodyLarge
            }
            Label {
                Layout.fillWidth: true
                text: "၂၄ နာရီအတွင်း Device တစ်လုံးသာထွက်ခွင့်ရှိသည် သို့ဖြစ်သောကြောင့် ယခု Device ကို Logout လုပ်ဖို့သေချာပါသလား ?"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppThemes.spacing
                Button {
                    objectName: "deviceLogoutCloseButton"
                    Layout.fillWidth: true
                    text: "Close"
                    implicitHeight: 44
                    background: Rectangle {
                        radius: 8
                        color: AppThemes.current.secondary
                    }
                    contentItem: Label {
                        text: "Close"
                        color: AppThemes.current.textOnSecondary
                        font.family: Fonts.title
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: confirmDialog.close()
                }
                DangerButton {
                    objectName: "deviceLogoutConfirmButton"
                    Layout.fillWidth: true
                    text: "Logout"
                    iconName: "logout"
                    onClicked: {
                        confirmDialog.close();
                        DevicesController.removeDevice(confirmDialog.deviceId);
                    }
                }
            }
        }
    }
}
