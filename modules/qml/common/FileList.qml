pragma ComponentBehavior: Bound
import QtQuick
import ".."

// Scrollable list of names (textX, with textR at the right). Left click toggles the selection,
// right click asks for the context menu, editFileName() renames a row in place. From the
// keyboard: Up and Down move the selection, the menu key asks for the context menu, F2 renames
// when the list is editable; while renaming Enter keeps and Escape drops the new name.
Item {
    id: fileList
    property ListModel mdItems: ListModel {}
    property int currentIndex: -1
    property int rowHeight: 20
    property bool editable: false
    property int editingIndex: -1
    readonly property alias view: list
    signal listElementClicked(int index)
    signal listElementRightBtnClicked(int index)
    signal editFileName_completed(string oldName, string newName)
    signal listElementDoubleClicked(int index)
    // Alt+Up / Alt+Down ask to move the current row (the owner moves it).
    property bool movableRows: false
    signal moveRequested(int from, int to)

    width: 141
    height: 198
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        currentIndex = index;
        if (index >= 0)
            list.positionViewAtIndex(index, ListView.Contain);
    }
    function getCurIndex() {
        return currentIndex;
    }
    function select(index) {
        currentIndex = index === currentIndex ? -1 : index;
        listElementClicked(currentIndex);
    }
    function editFileName(index) {
        if (index < 0 || index >= mdItems.count)
            return;
        list.positionViewAtIndex(index, ListView.Contain);
        editingIndex = index;
    }
    function finishEdit(index, newName) {
        if (editingIndex !== index)
            return;
        const oldName = mdItems.get(index).textX;
        editingIndex = -1;
        mdItems.setProperty(index, "textX", newName);
        editFileName_completed(oldName, newName);
        fileList.forceActiveFocus();
    }
    function cancelEdit() {
        if (editingIndex < 0)
            return;
        editingIndex = -1;
        fileList.forceActiveFocus();
    }

    Connections {
        target: fileList.mdItems
        function onCountChanged() {
            if (fileList.mdItems.count === 0 || fileList.currentIndex >= fileList.mdItems.count)
                fileList.currentIndex = -1;
            if (fileList.editingIndex >= fileList.mdItems.count)
                fileList.editingIndex = -1;
        }
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.rightMargin: scrollBar.visible ? 8 : 0
        clip: true
        model: fileList.mdItems
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property int index
            required property var model
            width: list.width
            height: fileList.rowHeight
            readonly property bool hot: rowArea.containsMouse || (index >= 0 && index === fileList.currentIndex)
            readonly property bool editing: index >= 0 && index === fileList.editingIndex
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 1
                color: Skin.color
                opacity: row.index === fileList.currentIndex ? 0.16 : 0
            }
            SkinLabel {
                x: 4
                width: parent.width - rightText.implicitWidth - 10
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.editing
                elide: Text.ElideRight
                text: row.model.textX
                color: row.hot ? Skin.color : Skin.colorEnable
            }
            SkinLabel {
                id: rightText
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: row.model.textR !== undefined ? row.model.textR : ""
                color: row.hot ? Skin.color : Skin.colorDisable
            }
            Image {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                source: Skin.sourceDraw_line
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: !row.editing
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: mouse => {
                    fileList.forceActiveFocus();
                    if (mouse.button === Qt.RightButton)
                        fileList.listElementRightBtnClicked(index);
                    else
                        fileList.select(index);
                }
                onDoubleClicked: mouse => {
                    if (mouse.button === Qt.LeftButton) {
                        fileList.setCurIndex(index);
                        fileList.listElementDoubleClicked(index);
                    }
                }
            }
            TextInput {
                id: editor
                anchors.fill: parent
                visible: row.editing
                leftPadding: 4
                verticalAlignment: TextInput.AlignVCenter
                color: Skin.color
                selectionColor: Skin.color
                selectedTextColor: "black"
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize
                clip: true
                Keys.onReturnPressed: fileList.finishEdit(row.index, text)
                Keys.onEnterPressed: fileList.finishEdit(row.index, text)
                Keys.onEscapePressed: fileList.cancelEdit()
                // Leaving without Enter keeps the stored name.
                onActiveFocusChanged: if (!activeFocus && row.editing) fileList.cancelEdit()
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.color: Skin.color
                }
            }
            onEditingChanged: {
                if (editing) {
                    editor.text = row.model.textX;
                    editor.forceActiveFocus();
                    editor.selectAll();
                }
            }
        }
    }

    Rectangle {
        id: scrollBar
        readonly property real ratio: list.height > 0 ? list.height / Math.max(1, list.contentHeight) : 1
        visible: list.contentHeight > list.height
        anchors.right: parent.right
        anchors.rightMargin: 1
        width: 5
        radius: 2.5
        height: Math.max(12, fileList.height * ratio)
        y: list.contentHeight > list.height
           ? (fileList.height - height) * list.contentY / (list.contentHeight - list.height) : 0
        color: Skin.color
        opacity: 0.5
        MouseArea {
            anchors.fill: parent
            anchors.margins: -3
            drag.target: parent
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: fileList.height - scrollBar.height
            onPositionChanged: {
                if (drag.active)
                    list.contentY = (list.contentHeight - list.height) * scrollBar.y
                                    / Math.max(1, fileList.height - scrollBar.height);
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: fileList.activeFocus
        color: "transparent"
        border.color: Skin.color
        opacity: 0.6
    }

    Keys.onPressed: event => {
        if (movableRows && (event.modifiers & Qt.AltModifier)
                && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
            const to = currentIndex + (event.key === Qt.Key_Up ? -1 : 1);
            if (currentIndex >= 0 && to >= 0 && to < mdItems.count)
                moveRequested(currentIndex, to);
            event.accepted = true;
            return;
        }
        switch (event.key) {
        case Qt.Key_Up:
            if (mdItems.count > 0) {
                currentIndex = Math.max(0, currentIndex - 1);
                list.positionViewAtIndex(currentIndex, ListView.Contain);
                listElementClicked(currentIndex);
            }
            break;
        case Qt.Key_Down:
            if (mdItems.count > 0) {
                currentIndex = Math.min(mdItems.count - 1, currentIndex + 1);
                list.positionViewAtIndex(currentIndex, ListView.Contain);
                listElementClicked(currentIndex);
            }
            break;
        case Qt.Key_Menu:
            if (currentIndex < 0)
                return;
            listElementRightBtnClicked(currentIndex);
            break;
        case Qt.Key_F2:
            if (!editable || currentIndex < 0)
                return;
            editFileName(currentIndex);
            break;
        default:
            return;
        }
        event.accepted = true;
    }
}
