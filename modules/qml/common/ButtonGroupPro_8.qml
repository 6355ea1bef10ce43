pragma ComponentBehavior: Bound
import QtQuick
import ".."

// Eight editable values (the DPI stages) in two rows of four. Each shown button has a "▼" that
// opens a menu of the first menuCounter values of valueForMenuIndex. From the keyboard: arrows
// move the current button, Space or Down opens its menu, arrows and Enter pick, Escape closes.
Item {
    id: group
    property var valueForIndex: [0, 0, 0, 0, 0, 0, 0, 0]
    property int currentIndex: 0
    property int maxStage: 8
    property var valueForMenuIndex: []
    property int menuCounter: 18
    property int currentMenuIndex: -1
    property int menuCursor: -1
    // The menu's right edge stays left of this x (the group's coordinates): an owner near
    // another panel keeps the menu clear of it. Unlimited by default.
    property real menuMaxRight: 1e9
    readonly property var buttonX: [3, 80, 157, 234]
    readonly property var buttonY: [8, 27]
    readonly property int menuCells: Math.max(0, Math.min(menuCounter, valueForMenuIndex.length))
    signal clicked(int index)
    signal valueChanged(int index, int value)

    width: 314
    height: 48
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        currentIndex = index;
    }
    function getCurIndex() {
        return currentIndex;
    }
    function isShown(index) {
        return index >= 0 && index < 8 && index < maxStage;
    }
    function canBeCurrent(index) {
        return isShown(index) && valueForIndex[index] > 0;
    }
    function choose(index) {
        if (!canBeCurrent(index))
            return;
        Backend.playSound(4);
        currentIndex = index;
        clicked(index);
    }
    function buttonItem(index) {
        return buttons.itemAt(index);
    }

    // Opens the menu for a button with its centre at pointerX (in the group's coordinates),
    // or closes it when it is already open for that button.
    function toggleMenu(index, pointerX) {
        if (currentMenuIndex === index) {
            closeMenu();
            return;
        }
        if (!isShown(index))
            return;
        const b = buttonItem(index);
        currentMenuIndex = index;
        menuCursor = Math.max(0, valueForMenuIndex.indexOf(valueForIndex[index]));
        menu.x = Math.min(pointerX - menu.width / 2, menuMaxRight - menu.width);
        menu.y = b.y + b.height + 5;
        fadeOut.stop();
        menu.visible = true;
        fadeIn.restart();
    }
    function closeMenu() {
        if (currentMenuIndex < 0)
            return;
        currentMenuIndex = -1;
        fadeIn.stop();
        fadeOut.restart();
    }
    function pick(menuIndex) {
        const index = currentMenuIndex;
        if (index < 0 || menuIndex < 0 || menuIndex >= menuCells)
            return;
        const values = valueForIndex.slice();
        values[index] = valueForMenuIndex[menuIndex];
        valueForIndex = values;
        closeMenu();
        valueChanged(index, values[index]);
    }
    function moveCurrent(step) {
        for (let i = currentIndex + step; i >= 0 && i < 8; i += step) {
            if (canBeCurrent(i)) {
                choose(i);
                return;
            }
        }
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceBtnGroup_8_BASE
    }
    Repeater {
        id: buttons
        model: 8
        Item {
            id: button
            required property int index
            readonly property bool shown: group.isShown(index)
            readonly property int value: group.valueForIndex[index] !== undefined
                                         ? group.valueForIndex[index] : 0
            x: group.buttonX[index % 4]
            y: group.buttonY[Math.floor(index / 4)]
            width: 74
            height: 17
            visible: shown
            Image {
                anchors.fill: parent
                source: button.index === group.currentIndex || body.containsMouse
                        ? Skin.sourceBtnGroup2_FILLER_1 : Skin.sourceBtnGroup2_FILLER_0
            }
            SkinLabel {
                x: 4
                width: parent.width - opener.width - 4
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: button.value > 0 ? String(button.value) : "×"
                color: button.index === group.currentIndex || body.containsMouse
                       ? Skin.color : Skin.colorEnable
            }
            MouseArea {
                id: body
                anchors.fill: parent
                anchors.rightMargin: opener.width
                hoverEnabled: true
                enabled: button.shown
                onClicked: group.choose(button.index)
            }
            Text {
                id: opener
                width: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                // For tests and the scene probe: "<group>Opener<i>".
                objectName: group.objectName + "Opener" + button.index
                text: "▼"
                color: openerArea.containsMouse || group.currentMenuIndex === button.index
                       ? Skin.color : Skin.colorDisable
                font.pixelSize: Skin.textSize - 2
                MouseArea {
                    id: openerArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: button.shown
                    onClicked: mouse => {
                        const p = mapToItem(group, mouse.x, mouse.y);
                        group.toggleMenu(index, p.x);
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: group.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 2
    }

    Grid {
        id: menu
        z: 10
        visible: false
        opacity: 0
        columns: 3
        spacing: 2
        Repeater {
            model: group.menuCells
            ButtonGroupPro_8_Menu {
                id: cell
                required property int index
                objectName: group.objectName + "Menu" + cell.index
                value: group.valueForMenuIndex[cell.index]
                highlighted: cell.index === group.menuCursor
                onClicked: group.pick(cell.index)
            }
        }
    }
    NumberAnimation {
        id: fadeIn
        target: menu
        property: "opacity"
        to: 1
        duration: 1.5 * Skin.animationSpeed
        easing.type: Easing.OutExpo
    }
    NumberAnimation {
        id: fadeOut
        target: menu
        property: "opacity"
        to: 0
        duration: Skin.animationSpeed
        onFinished: menu.visible = false
    }

    Keys.onPressed: event => {
        const shown = currentMenuIndex >= 0;
        switch (event.key) {
        case Qt.Key_Left:
            if (shown)
                menuCursor = Math.max(0, menuCursor - 1);
            else
                moveCurrent(-1);
            break;
        case Qt.Key_Right:
            if (shown)
                menuCursor = Math.min(menuCells - 1, menuCursor + 1);
            else
                moveCurrent(1);
            break;
        case Qt.Key_Up:
            if (shown)
                menuCursor = Math.max(0, menuCursor - 3);
            else
                moveCurrent(-4);
            break;
        case Qt.Key_Down:
            if (shown) {
                menuCursor = Math.min(menuCells - 1, menuCursor + 3);
                break;
            }
            // fall through: Down opens the menu like Space
        case Qt.Key_Space: {
            const b = buttonItem(currentIndex);
            if (!shown && b)
                toggleMenu(currentIndex, b.x + b.width / 2);
            break;
        }
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (shown)
                pick(menuCursor);
            else
                choose(currentIndex);
            break;
        case Qt.Key_Escape:
            if (!shown)
                return;
            closeMenu();
            break;
        default:
            return;
        }
        event.accepted = true;
    }
}
