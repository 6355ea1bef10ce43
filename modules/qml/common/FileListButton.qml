import QtQuick
import ".."

// A drop-down whose list is a FileList (the macro files of the key page). The owner refreshes
// the items on requestToUpdateList, which comes before every opening. Keyboard as DropdownList.
Item {
    id: button
    property ListModel mdItems: ListModel {}
    property alias currentIndex: fileList.currentIndex
    property alias isSelect: slide.isOpen
    // "closed", "opening", "open" or "closing"
    readonly property alias slidePhase: slide.phase
    property int listHeight: 198
    property int modelRevision: 0
    signal requestToUpdateList
    signal listOpened
    signal listClosed
    signal listElementClicked(int index)

    width: 151
    height: 23
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        fileList.setCurIndex(index);
    }
    function getCurIndex() {
        return fileList.currentIndex;
    }
    function currentText() {
        if (currentIndex >= 0 && currentIndex < mdItems.count)
            return mdItems.get(currentIndex).textX;
        return "【 " + Skin.text(Strings.OPTIONS) + " 】";
    }
    function open() {
        if (slide.phase === "closed" || slide.phase === "closing")
            requestToUpdateList();
        slide.open();
    }
    function close() {
        slide.close();
    }
    function toggle() {
        if (slide.phase === "opening" || slide.phase === "open")
            close();
        else
            open();
    }

    onActiveFocusChanged: if (!activeFocus && !fileList.activeFocus) close()

    Connections {
        target: button.mdItems
        function onDataChanged() { ++button.modelRevision; }
        function onRowsInserted() { ++button.modelRevision; }
        function onRowsRemoved() { ++button.modelRevision; }
        function onModelReset() { ++button.modelRevision; }
    }

    BorderImage {
        anchors.fill: parent
        source: Skin.sourceBtnFileListFrame
        border { left: 6; right: 6; top: 6; bottom: 6 }
    }
    SkinLabel {
        id: fieldText
        x: 8
        width: parent.width - 26
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: button.modelRevision >= 0 ? button.currentText() : ""
        color: field.containsMouse || button.activeFocus || button.isSelect
               ? Skin.color : Skin.colorEnable
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: "▼"
        rotation: button.isSelect ? 180 : 0
        color: fieldText.color
        font.pixelSize: Skin.textSize - 2
    }
    MouseArea {
        id: field
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            button.forceActiveFocus();
            button.toggle();
        }
    }

    Item {
        id: clipper
        y: button.height + 1
        width: button.width
        height: button.listHeight + 10
        clip: true
        visible: slide.isOpen
        z: 100
        Item {
            id: content
            width: clipper.width
            height: clipper.height
            y: -clipper.height
            BorderImage {
                anchors.fill: parent
                source: Skin.sourceFilelist_BASE
                border { left: 6; right: 6; top: 6; bottom: 6 }
            }
            FileList {
                id: fileList
                x: 5
                y: 5
                width: parent.width - 10
                height: button.listHeight
                mdItems: button.mdItems
                activeFocusOnTab: false
                onListElementClicked: index => {
                    button.close();
                    button.forceActiveFocus();
                    button.listElementClicked(index);
                }
            }
        }
    }

    SlideState {
        id: slide
        target: content
        targetProperty: "y"
        hiddenValue: -clipper.height
        shownValue: 0
        duration: 0.5 * Skin.animationSpeed
        onOpened: button.listOpened()
        onClosed: button.listClosed()
    }

    Rectangle {
        anchors.fill: parent
        visible: button.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }

    Keys.onPressed: event => {
        const shown = slide.phase === "opening" || slide.phase === "open";
        switch (event.key) {
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            toggle();
            break;
        case Qt.Key_Down:
            if (!shown) {
                button.open();
                break;
            }
            // fall through: move within the shown list
        case Qt.Key_Up:
            if (!shown || mdItems.count === 0)
                return;
            fileList.setCurIndex(event.key === Qt.Key_Up ? Math.max(0, currentIndex - 1)
                                                         : Math.min(mdItems.count - 1,
                                                                    currentIndex + 1));
            listElementClicked(currentIndex);
            break;
        case Qt.Key_Escape:
            if (!shown)
                return;
            close();
            break;
        default:
            return;
        }
        event.accepted = true;
    }
}
