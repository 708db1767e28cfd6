pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// Asks before a title leaves a recently watched row: the delete animation, the question and
// two equal buttons. "ဖြတ်မည်" closes the dialog and says `confirmed` with the title's id.
AppDialog {
    id: root
    objectName: "recentRemovalDialog"
    cancellable: true
    // "Recent Movies List" or "Recent Series List".
    required property string listName
    property var titleId: null
    property string titleName: ""
    signal confirmed(var titleId)

    function ask(id, name) {
        root.titleId = id;
        root.titleName = name;
        root.open();
    }

    parent: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 420, 420)

    contentItem: ColumnLayout {
        spacing: AppThemes.spacingLarge
        AnimationPlayer {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 120
            Layout.preferredHeight: 120
            name: "delete"
            loops: 1
        }
        Label {
            objectName: "recentRemovalText"
            Layout.fillWidth: true
            text: root.listName + " မှ " + root.titleName + " ကို ဖြတ်မှာသေချာပါသလား ?"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Fonts.body
            font.pixelSize: AppThemes.textBodyLarge
            color: AppThemes.current.bodyLarge
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppThemes.spacing
            OutlinedButton {
                objectName: "recentRemovalCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 48
                text: "မလုပ်တော့ပါ"
                onClicked: root.close()
            }
            DangerButton {
                objectName: "recentRemovalConfirm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 48
                text: "ဖြတ်မည်"
                iconName: "delete"
                onClicked: {
                    root.close();
                    root.confirmed(root.titleId);
                }
            }
        }
    }
}
