pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// A card's menu: opened at a point of the card, kept inside the window, closed by Esc (the
// window's back keys close the top popup first) or a click outside. Opened from the keyboard,
// its first entry that can act is highlighted so the arrows and Enter work at once; closed,
// it gives the keyboard back to the item that had it, unless an entry moved to another screen.
// Entries are MenuEntry items.
Menu {
    id: root
    margins: AppThemes.spacingSmall
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside | Popup.CloseOnReleaseOutside

    property Item focusBack: null

    function openFor(item: Item, x: real, y: real, byKeyboard: bool): void {
        root.focusBack = item.Window.activeFocusItem;
        root.popup(item, x, y);
        root.currentIndex = byKeyboard ? root.firstUsableIndex() : -1;
    }
    function firstUsableIndex(): int {
        for (let i = 0; i < root.count; ++i) {
            const entry = root.itemAt(i);
            if (entry && entry.visible && entry.enabled)
                return i;
        }
        return -1;
    }

    onClosed: {
        if (root.focusBack && root.focusBack.visible)
            root.focusBack.forceActiveFocus();
        root.focusBack = null;
    }
    Connections {
        target: Navigator
        function onStackChanged(): void {
            root.focusBack = null;
        }
    }
}
