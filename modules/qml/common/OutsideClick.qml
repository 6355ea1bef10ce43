import QtQuick
import ".."

// What makes an open menu or list close as menus do: while `active`, it lies over the whole
// scene, and a press anywhere outside `insideItems` emits pressedOutside() and goes no
// further (a press that closes a menu does nothing else). Presses inside pass through.
MouseArea {
    id: outside
    property bool active: false
    property list<Item> insideItems
    signal pressedOutside

    function sceneRoot() {
        let item = outside.insideItems.length > 0 ? outside.insideItems[0] : null;
        while (item && item.parent)
            item = item.parent;
        return item;
    }

    parent: outside.active ? outside.sceneRoot() : null
    anchors.fill: parent
    z: 100000
    enabled: outside.active
    acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
    onPressed: mouse => {
        for (let i = 0; i < outside.insideItems.length; ++i) {
            const item = outside.insideItems[i];
            const p = outside.mapToItem(item, mouse.x, mouse.y);
            if (item.visible && item.contains(p)) {
                mouse.accepted = false;
                return;
            }
        }
        outside.pressedOutside();
    }
}
