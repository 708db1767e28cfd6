pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// The profile screen's devices: a heading with the count and a refresh, then by state a ring,
// the failure with Retry, "No connected devices", or one row per device with its sign-out, and
// the date of the last device sign-out.
ColumnLayout {
    id: root
    objectName: "devicesSection"
    spacing: AppThemes.spacing

    readonly property bool loaded: DevicesController.status === RequestState.Done && DevicesController.hasAnswer
    // The entries that are not null, in the service's order.
    readonly property var entries: root.loaded ? root.nonEmpty(DevicesController.devices) : []
    // Ids of the devices being signed out now.
    property var busyIds: []

    function nonEmpty(devices) {
        const kept = [];
        for (let i = 0; i < devices.length; ++i) {
            if (!devices[i].isEmpty)
                kept.push(devices[i]);
        }
        return kept;
    }
    function _confirmDeviceLogout(device) {
        if (device.id === null || device.id === undefined)
            return;
        logoutDialog.device = device;
        logoutDialog.open();
    }
    function setBusy(id, busy) {
        const others = root.busyIds.filter(other => other !== id);
        root.busyIds = busy ? others.concat([id]) : others;
    }

    Connections {
        target: DevicesController
        function onRemoveFinished(id) { root.setBusy(id, false); }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: AppThemes.spacingSmall
        SectionHeading {
            objectName: "devicesHeading"
            text: "Devices"
            font.bold: true
        }
        PlainLabel {
            objectName: "devicesCount"
            visible: root.loaded
            text: DevicesController.nonEmptyCount + " connected"
            font.family: Fonts.body
            font.pixelSize: AppThemes.textSmall
            color: AppThemes.current.bodyMedium
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "refreshDevices"
            visible: !DevicesController.loading
            iconName: "refresh"
            tooltip: "Refresh devices"
            onClicked: DevicesController.fetchDevices()
        }
        BusyIndicator {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.rightMargin: 8
            visible: DevicesController.loading
            running: visible
        }
    }

    // Loading, or nothing asked yet.
    Rectangle {
        objectName: "devicesLoadingPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: 82
        visible: DevicesController.loading || (DevicesController.status === RequestState.Done && !DevicesController.hasAnswer)
        radius: 16
        color: AppThemes.current.card
        BusyIndicator {
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: parent.visible
            running: visible
        }
    }

    Rectangle {
        objectName: "devicesFailedPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: failedRow.implicitHeight + 24
        visible: DevicesController.status === RequestState.Failed
        radius: 16
        color: AppThemes.current.card
        RowLayout {
            id: failedRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: AppThemes.spacing
            AppIcon { name: "sync_problem"; size: 26; color: AppThemes.current.error }
            PlainLabel {
                Layout.fillWidth: true
                text: "Devices could not be loaded."
                wrapMode: Text.Wrap
                font.family: Fonts.body
                color: AppThemes.current.bodyLarge
            }
            OutlinedButton {
                objectName: "devicesRetry"
                text: "Retry"
                iconName: "refresh"
                onClicked: DevicesController.fetchDevices()
            }
        }
    }

    Rectangle {
        objectName: "devicesEmptyPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: 72
        visible: root.loaded && root.entries.length === 0
        radius: 16
        color: AppThemes.current.card
        RowLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: AppThemes.spacing
            AppIcon { name: "devices"; size: 26; color: AppThemes.current.bodyMedium }
            PlainLabel {
                Layout.fillWidth: true
                text: "No connected devices"
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
        }
    }

    Rectangle {
        objectName: "devicesPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: deviceColumn.implicitHeight
        visible: root.loaded && root.entries.length > 0
        radius: 16
        color: AppThemes.current.card
        ColumnLayout {
            id: deviceColumn
            width: parent.width
            spacing: 0
            Repeater {
                model: root.entries
                delegate: ColumnLayout {
                    id: deviceRow
                    required property var modelData
                    required property int index
                    readonly property string title: DevicePresentation.deviceTitle(modelData.name, modelData.model, modelData.type)
                    readonly property string details: DevicePresentation.deviceDetails(modelData.name, modelData.model, modelData.type)
                    readonly property bool hasId: modelData.id !== null && modelData.id !== undefined
                    readonly property bool busy: deviceRow.hasId && root.busyIds.indexOf(modelData.id) >= 0
                    objectName: "deviceRow" + index
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle {
                        visible: deviceRow.index > 0
                        Layout.fillWidth: true
                        Layout.leftMargin: 16 + 42 + 12
                        Layout.preferredHeight: 1
                        color: AppThemes.current.divider
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 12
                        Layout.leftMargin: 16
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 42
                            Layout.preferredHeight: 42
                            radius: 12
                            color: Qt.rgba(AppThemes.current.primary.r, AppThemes.current.primary.g, AppThemes.current.primary.b, 0.12)
                            AppIcon {
                                anchors.centerIn: parent
                                name: DevicePresentation.deviceIcon(deviceRow.modelData.type, deviceRow.modelData.model)
                                size: 24
                                color: AppThemes.current.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            PlainLabel {
                                objectName: "deviceTitle"
                                Layout.fillWidth: true
                                text: deviceRow.title
                                elide: Text.ElideRight
                                font.family: Fonts.title
                                font.bold: true
                                color: AppThemes.current.bodyLarge
                            }
                            ThisDeviceMark { visible: deviceRow.modelData.isThisDevice === true }
                            PlainLabel {
                                Layout.fillWidth: true
                                visible: deviceRow.details.length > 0
                                text: deviceRow.details
                                elide: Text.ElideRight
                                font.family: Fonts.body
                                font.pixelSize: AppThemes.textSmall
                                color: AppThemes.current.bodyMedium
                            }
                        }
                        IconButton {
                            objectName: "logoutDevice" + deviceRow.index
                            visible: !deviceRow.busy
                            enabled: deviceRow.hasId
                            iconName: "logout"
                            iconColor: AppThemes.current.signOutIcon
                            tooltip: "Log out this device"
                            onClicked: root._confirmDeviceLogout(deviceRow.modelData)
                        }
                        BusyIndicator {
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            visible: deviceRow.busy
                            running: visible
                        }
                    }
                }
            }
            // The last device sign-out.
            Rectangle {
                visible: bindRow.visible
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: AppThemes.current.divider
            }
            RowLayout {
                id: bindRow
                objectName: "lastDeviceLogout"
                visible: DevicesController.bind.trim().length > 0
                Layout.fillWidth: true
                Layout.margins: 12
                Layout.leftMargin: 16
                spacing: 12
                AppIcon { name: "history"; size: 22; color: AppThemes.current.bodyMedium }
                PlainLabel {
                    Layout.fillWidth: true
                    text: "Last device logout"
                    elide: Text.ElideRight
                    font.family: Fonts.body
                    color: AppThemes.current.bodyMedium
                }
                PlainLabel {
                    objectName: "lastDeviceLogoutDate"
                    text: BindDateFormat.formatDate(DevicesController.bind)
                    font.family: Fonts.title
                    font.bold: true
                    color: AppThemes.current.bodyLarge
                }
            }
        }
    }

    AppDialog {
        id: logoutDialog
        objectName: "profileDeviceLogoutDialog"
        cancellable: true
        property var device: null
        parent: Overlay.overlay
        title: "Log out device?"
        message: (logoutDialog.device ? DevicePresentation.deviceTitle(logoutDialog.device.name, logoutDialog.device.model,
                                                                       logoutDialog.device.type) : "")
                 + " will need to sign in again. Only one device can be logged out every 24 hours."
        footer: DialogButtonBox {
            TextButton {
                objectName: "profileDeviceLogoutCancel"
                text: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
            }
            DangerButton {
                objectName: "profileDeviceLogoutConfirm"
                text: "Log out"
                iconName: "logout"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable
            }
            onRejected: logoutDialog.close()
            onAccepted: {
                const id = logoutDialog.device.id;
                logoutDialog.close();
                root.setBusy(id, true);
                DevicesController.removeDevice(id);
            }
        }
    }
}
