pragma ComponentBehavior: Bound
import QtQuick
import Zentri

// Where a card's menu comes from: a right click opens it at the pointer; the menu key or
// Shift+F10, passed on by the card's key handler through takeKey(), opens it at the card.
// The menu (`menu`, a ContextMenu component) is built on first use and kept with the card, so
// that a step it started (a favourite toggle) outlives its closing. Without `menu` it only
// says `requested` and the card's owner shows its own.
//   ContextMenuHost { menu: Component { TitleContextMenu { title: card.title } } }
//   Keys.onPressed: event => menuHost.takeKey(event)
Item {
    id: root
    property Component menu: null
    // The menu once built, for tests and for callers that look at its state.
    property ContextMenu instance: null

    // x, y: where the menu goes, in this item's coordinates.
    signal requested(real x, real y, bool byKeyboard)

    anchors.fill: parent

    function openAt(x: real, y: real, byKeyboard: bool): void {
        root.requested(x, y, byKeyboard);
        if (!root.menu)
            return;
        // Owned by the window, where its Esc handling looks for open popups (a card in a
        // view's delegate has no owner of its own); it goes with the card all the same.
        if (!root.instance)
            root.instance = root.menu.createObject(root.Window.window ?? root) as ContextMenu;
        if (root.instance)
            root.instance.openFor(root, x, y, byKeyboard);
    }
    // The keyboard's way in, at the card's middle.
    function openAtItem(): void {
        root.openAt(root.width / 2, root.height / 2, true);
    }
    // True (and the event taken) for the menu key and Shift+F10.
    function takeKey(event: KeyEvent): bool {
        const menuKey = event.key === Qt.Key_Menu
            || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        if (!menuKey)
            return false;
        root.openAtItem();
        event.accepted = true;
        return true;
    }

    Component.onDestruction: {
        if (root.instance)
            root.instance.destroy();
    }

    TapHandler {
        objectName: "contextMenuTap"
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.openAt(eventPoint.position.x, eventPoint.position.y, false)
    }
}
