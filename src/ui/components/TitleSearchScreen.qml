import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentri

// A title search: the field, then, in this order, the error, a spinner while the first page is
// due or loading, "nothing found", the results (the next page 200 px before the end), or the
// hint to type at least three characters.
Page {
    id: root
    required property string screenTitle
    required property string hint
    required property string emptyText
    // A TitleSearchList; the screen sets its query from the field.
    required property TitleSearchList list
    readonly property bool longEnough: field.text.length >= root.list.minimumLength

    background: Rectangle { color: AppThemes.current.background }
    header: CenteredTopBar {
        title: root.screenTitle
        ThemeToggleButton {}
    }

    function reload(): void { root.list.reload(); }

    Binding {
        target: root.list
        property: "query"
        value: field.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchField {
            id: field
            objectName: "titleSearchField"
            Layout.fillWidth: true
            Layout.margins: AppThemes.spacingLarge
            placeholderText: root.hint
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: root.list.error.length === 0 && root.list.loading && root.list.count === 0
                running: visible
            }
            PlainLabel {
                objectName: "searchMessage"
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: text.length > 0
                text: root.list.error.length > 0 ? root.list.errorMessage
                    : root.list.loading && root.list.count === 0 ? ""
                    : root.longEnough ? (root.list.count === 0 ? root.emptyText : "")
                    : "အနည်းဆုံးစာလုံး ၃ လုံး ရိုက်ရှာပေးပါရန်"
                font.family: Fonts.body
                color: AppThemes.current.bodyMedium
            }
            ListView {
                id: results
                objectName: "searchResults"
                anchors.fill: parent
                anchors.leftMargin: AppThemes.spacingLarge
                anchors.rightMargin: AppThemes.spacingLarge
                visible: root.list.error.length === 0 && root.longEnough && root.list.count > 0
                model: root.list
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: SearchResultTile {
                    width: ListView.view.width
                }
                // Footers cannot be bound components on Qt 6.4 (they fail to build).
                // qmllint disable unqualified
                footer: ListEndItem {
                    list: root.list
                    view: results
                    width: results.width
                    height: visible ? 64 : 0
                }
                // qmllint enable unqualified
            }
            LoadMoreTrigger {
                view: results
                list: root.list
                threshold: 200
            }
        }
    }
}
