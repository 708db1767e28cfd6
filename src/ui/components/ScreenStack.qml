pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Carries out Navigator's requests on a StackView. Screens are QML files of this module,
// created from their compiled resource URL. A screen is built before the StackView is
// touched, so one that fails to build leaves the stack as it was and is reported back.
// Any route that cannot be opened says so in a short snackbar.
//
// It holds the keyboard focus when no control of the screen does, so that the keys nothing
// took scroll the screen: Up/Down by a step, Page Up/Down by a page, Home/End to the ends of
// the list around the focused control, or else of the screen's largest list.
StackView {
    id: root
    objectName: "screenStack"
    focus: true

    readonly property real keyStep: 60

    // The vertical list the keys scroll: the nearest one around the focused item that can
    // scroll, else the largest one on the screen in front.
    function scrolledView(): Flickable {
        const focused = root.Window.activeFocusItem;
        for (let item = focused; item && item !== root; item = item.parent) {
            if (item instanceof Flickable && root.scrollsVertically(item as Flickable))
                return item as Flickable;
        }
        return root.largestView(root.currentItem);
    }
    function scrollsVertically(view: Flickable): bool {
        return view.visible && view.contentHeight + view.topMargin + view.bottomMargin > view.height + 1
            && view.flickableDirection !== Flickable.HorizontalFlick;
    }
    function largestView(item: Item): Flickable {
        if (!item || !item.visible)
            return null;
        let best = null;
        if (item instanceof Flickable && root.scrollsVertically(item as Flickable))
            best = item as Flickable;
        for (let i = 0; i < item.children.length; ++i) {
            const inner = root.largestView(item.children[i]);
            if (inner && (!best || inner.width * inner.height > best.width * best.height))
                best = inner;
        }
        return best;
    }
    function scrollBy(key: int): bool {
        const view = root.scrolledView();
        if (!view)
            return false;
        // A list builds its rows lazily, so only it knows where its real end is.
        const list = view as ListView;
        const grid = view as GridView;
        if (key === Qt.Key_End && (list || grid)) {
            view.cancelFlick();
            if (list)
                list.positionViewAtEnd();
            else
                grid.positionViewAtEnd();
            return true;
        }
        const top = view.originY - view.topMargin;
        const bottom = view.originY + view.contentHeight + view.bottomMargin - view.height;
        let target = view.contentY;
        if (key === Qt.Key_Up)
            target -= root.keyStep;
        else if (key === Qt.Key_Down)
            target += root.keyStep;
        else if (key === Qt.Key_PageUp)
            target -= view.height - root.keyStep;
        else if (key === Qt.Key_PageDown)
            target += view.height - root.keyStep;
        else if (key === Qt.Key_Home)
            target = top;
        else if (key === Qt.Key_End)
            target = bottom;
        else
            return false;
        view.cancelFlick();
        view.contentY = Math.max(top, Math.min(bottom, target));
        return true;
    }

    Keys.onPressed: event => {
        if (event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier)
            event.accepted = root.scrollBy(event.key);
    }

    // Screens built here: the StackView does not own items it was handed, so each is
    // destroyed once it has left the stack and its exit transition has finished.
    property var builtScreens: []

    function build(screen: string, properties: var): Item {
        const component = Qt.createComponent("qrc:/Zentri/ui/" + screen + ".qml");
        if (component.status !== Component.Ready) {
            Navigator.screenFailed(screen, component.errorString());
            return null;
        }
        const item = component.createObject(root, properties) as Item;
        if (!item) {
            Navigator.screenFailed(screen, "could not be created");
            return null;
        }
        root.builtScreens.push(item);
        return item;
    }

    function releaseRemovedScreens(): void {
        if (root.busy)
            return;
        const shown = [];
        for (let i = 0; i < root.depth; ++i)
            shown.push(root.get(i, StackView.DontLoad));
        const kept = [];
        for (let j = 0; j < root.builtScreens.length; ++j) {
            const item = root.builtScreens[j];
            if (shown.indexOf(item) >= 0)
                kept.push(item);
            else
                item.destroy();
        }
        root.builtScreens = kept;
    }

    onBusyChanged: releaseRemovedScreens()

    Connections {
        target: Navigator
        function onPushRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (item)
                root.push(item, {}, StackView.PushTransition);
        }
        function onReplaceAllRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (!item)
                return;
            root.replace(null, item, {}, root.depth > 0 ? StackView.ReplaceTransition : StackView.Immediate);
            root.releaseRemovedScreens();
        }
        function onReplaceCurrentRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (!item)
                return;
            if (root.depth > 0)
                root.replace(item, {}, StackView.ReplaceTransition);
            else
                root.push(item, {}, StackView.Immediate);
            root.releaseRemovedScreens();
        }
        function onPopRequested() {
            if (root.depth > 1)
                root.pop();
            root.releaseRemovedScreens();
        }
        function onRouteFailed() {
            Snackbars.show("Not available", "This screen cannot be opened yet.", { position: "bottom", duration: 2000 });
        }
    }
}
