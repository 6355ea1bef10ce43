pragma ComponentBehavior: Bound
import QtQuick
import ".."

// One of four values (e.g. the polling rates). Left and right arrows move the choice.
Item {
    id: group
    property var valueForIndex: ["", "", "", ""]
    property int currentIndex: 0
    readonly property var buttonX: [3, 80, 157, 234]
    signal clicked(int index)

    width: 314
    height: 24
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        currentIndex = index;
    }
    function getCurIndex() {
        return currentIndex;
    }
    function choose(index) {
        if (index < 0 || index > 3)
            return;
        Backend.playSound(4);
        currentIndex = index;
        clicked(index);
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceBtnGroup_4_BASE
    }
    Repeater {
        model: 4
        Item {
            id: cellItem
            required property int index
            // For tests and the scene probe: "<group>Button<i>".
            objectName: group.objectName + "Button" + index
            x: group.buttonX[index]
            y: 3
            width: 74
            height: 18
            readonly property bool hot: index === group.currentIndex || cell.containsMouse
            Image {
                anchors.fill: parent
                source: parent.hot ? Skin.sourceBtnGroup_FILLER_1 : Skin.sourceBtnGroup_FILLER_0
            }
            SkinLabel {
                anchors.centerIn: parent
                text: group.valueForIndex[cellItem.index] !== undefined ? group.valueForIndex[cellItem.index] : ""
                color: parent.hot ? Skin.color : Skin.colorEnable
            }
            MouseArea {
                id: cell
                anchors.fill: parent
                hoverEnabled: true
                onClicked: group.choose(cellItem.index)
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
    Keys.onLeftPressed: choose(currentIndex - 1)
    Keys.onRightPressed: choose(currentIndex + 1)
}
