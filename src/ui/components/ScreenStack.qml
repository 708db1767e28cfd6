import QtQuick
import QtQuick.Controls
import Zentri

// Carries out Navigator's requests on a StackView. Screens are QML files of this module,
// created from their compiled resource URL; a screen that fails to build is reported back.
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

    function build(screen: string, properties: var): Item {
        const component = componentFor(screen);
        if (!component)
            return null;
        const item = component.createObject(null, properties);
        if (!item)
            Navigator.screenFailed(screen, "could not be created");
        return item;
    }

    Connections {
        target: Navigator
        function onPushRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (item)
                root.push(item, {}, StackView.PushTransition);
        }
        function onReplaceAllRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (item)
                root.replace(null, item, {}, root.depth > 0 ? StackView.ReplaceTransition : StackView.Immediate);
        }
        function onReplaceCurrentRequested(screen: string, properties: var) {
            const item = root.build(screen, properties);
            if (item)
                root.depth > 0 ? root.replace(item, {}, StackView.ReplaceTransition) : root.push(item);
        }
        function onPopRequested() {
            if (root.depth > 1)
                root.pop();
        }
    }
}
