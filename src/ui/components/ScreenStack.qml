import QtQuick
import QtQuick.Controls
import Zentri

// Carries out Navigator's requests on a StackView. Screens are QML files of this module,
// created from their compiled resource URL; a screen that fails to build is reported back,
// and any route that cannot be opened says so in a short snackbar.
StackView {
    id: root
    objectName: "screenStack"

    function componentFor(screen: string): Component {
        const component = Qt.createComponent("qrc:/Zentri/ui/" + screen + ".qml");
        if (component.status !== Component.Ready) {
            Navigator.screenFailed(screen, component.errorString());
            return null;
        }
        return component;
    }

    // The StackView creates each screen from its component, so it also destroys it when
    // the screen is popped or replaced.
    function checked(screen: string, item: Item): void {
        if (!item)
            Navigator.screenFailed(screen, "could not be created");
    }

    Connections {
        target: Navigator
        function onPushRequested(screen: string, properties: var) {
            const component = root.componentFor(screen);
            if (component)
                root.checked(screen, root.push(component, properties, StackView.PushTransition));
        }
        function onReplaceAllRequested(screen: string, properties: var) {
            const component = root.componentFor(screen);
            if (component)
                root.checked(screen, root.replace(null, component, properties,
                                                  root.depth > 0 ? StackView.ReplaceTransition : StackView.Immediate));
        }
        function onReplaceCurrentRequested(screen: string, properties: var) {
            const component = root.componentFor(screen);
            if (!component)
                return;
            root.checked(screen, root.depth > 0 ? root.replace(component, properties, StackView.ReplaceTransition)
                                                : root.push(component, properties));
        }
        function onPopRequested() {
            if (root.depth > 1)
                root.pop();
        }
        function onRouteFailed() {
            Snackbars.show("Not available", "This screen cannot be opened yet.", { position: "bottom", duration: 2000 });
        }
    }
}
