pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zentri

// Carries out Navigator's requests on a StackView. Screens are QML files of this module,
// created from their compiled resource URL. A screen is built before the StackView is
// touched, so one that fails to build leaves the stack as it was and is reported back.
// Any route that cannot be opened says so in a short snackbar.
StackView {
    id: root
    objectName: "screenStack"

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
