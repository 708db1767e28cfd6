pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A filled text field with the theme's borders; shows `errorText` below it when set.
Column {
    id: root
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias passwordCharacter: field.passwordCharacter
    property alias inputMethodHints: field.inputMethodHints
    property alias field: field
    property string errorText: ""
    property Item trailing: null

    spacing: 4

    signal accepted()

    TextField {
        id: field
        width: root.width
        leftPadding: AppThemes.fieldHorizontalPadding
        rightPadding: AppThemes.fieldHorizontalPadding + (root.trailing ? root.trailing.width : 0)
        topPadding: AppThemes.fieldVerticalPadding
        bottomPadding: AppThemes.fieldVerticalPadding
        font.family: Fonts.body
        color: AppThemes.current.bodyLarge
        placeholderTextColor: AppThemes.current.fieldHint
        onAccepted: root.accepted()
        background: Rectangle {
            radius: AppThemes.cornerRadius
            color: AppThemes.current.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: root.errorText.length > 0 ? AppThemes.current.error
                        : field.activeFocus ? AppThemes.current.fieldFocusedBorder
                        : AppThemes.current.fieldBorder
        }
    }
    // Added to the field's children, never in place of them: the style keeps its placeholder.
    Binding {
        target: root.trailing
        property: "parent"
        value: field
        when: root.trailing !== null
    }
    Label {
        width: root.width
        visible: root.errorText.length > 0
        text: root.errorText
        textFormat: Text.PlainText
        leftPadding: AppThemes.fieldHorizontalPadding
        color: AppThemes.current.error
        font.family: Fonts.body
        font.pixelSize: AppThemes.textCaption
        wrapMode: Text.Wrap
    }
}
