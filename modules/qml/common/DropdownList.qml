pragma ComponentBehavior: Bound
import QtQuick
import ".."

// A field showing the chosen text and a list that slides down from it. From the keyboard:
// Space, Enter or Down opens, Up and Down move, Enter picks, Escape closes.
Item {
    id: dropdown
    property ListModel mdItems: ListModel {}
    property int defaultIndex: -1
    property int currentIndex: defaultIndex
    property alias isSelect: slide.isOpen
    // "closed", "opening", "open" or "closing"
    readonly property alias slidePhase: slide.phase
    property int itemHeight: 20
    property int maxShownItems: 8
    property int hoverIndex: -1
    // Bumped on every change of the model, so the field follows re-labelled items.
    property int modelRevision: 0
    // What the field says while nothing is chosen.
    property string emptyText: "【 " + Skin.text(Strings.OPTIONS) + " 】"
    signal listOpened
    signal listClosed
    signal listElementClicked(int index)

    width: 151
    height: 23
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: true

    function setCurIndex(index) {
        currentIndex = index;
    }
    function getCurIndex() {
        return currentIndex;
    }
    function currentText() {
        if (currentIndex >= 0 && currentIndex < mdItems.count)
            return mdItems.get(currentIndex).textX;
        return emptyText;
    }
    function open() {
        hoverIndex = currentIndex;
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
    function pick(index) {
        if (index < 0 || index >= mdItems.count)
            return;
        Backend.playSound(4);
        currentIndex = index;
        close();
        listElementClicked(index);
    }

    onActiveFocusChanged: if (!activeFocus) close()

    Connections {
        target: dropdown.mdItems
        function onDataChanged() { ++dropdown.modelRevision; }
        function onRowsInserted() { ++dropdown.modelRevision; }
        function onRowsRemoved() { ++dropdown.modelRevision; }
        function onModelReset() { ++dropdown.modelRevision; }
    }

    BorderImage {
        anchors.fill: parent
        source: Skin.sourceBtnFrame
        border { left: 6; right: 6; top: 6; bottom: 6 }
    }
    SkinLabel {
        id: fieldText
        x: 8
        width: parent.width - 26
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: dropdown.modelRevision >= 0 ? dropdown.currentText() : ""
        color: field.containsMouse || dropdown.activeFocus || dropdown.isSelect
               ? Skin.color : Skin.colorEnable
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: "▼"
        rotation: dropdown.isSelect ? 180 : 0
        color: fieldText.color
        font.pixelSize: Skin.textSize - 2
    }
    MouseArea {
        id: field
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            dropdown.forceActiveFocus();
            dropdown.toggle();
        }
    }

    Item {
        id: clipper
        y: dropdown.height + 1
        width: dropdown.width
        height: Math.min(dropdown.mdItems.count, dropdown.maxShownItems) * dropdown.itemHeight + 4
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
            ListView {
                id: list
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                model: dropdown.mdItems
                currentIndex: dropdown.hoverIndex
                boundsBehavior: Flickable.StopAtBounds
                delegate: Item {
                    id: row
                    required property int index
                    required property var model
                    width: list.width
                    height: dropdown.itemHeight
                    // The pointer counts only once the list stands still: while it slides, rows
                    // pass under a pointer that has not moved and would stay lit.
                    readonly property bool hot: (itemArea.containsMouse && slide.phase === "open")
                                                || index === dropdown.hoverIndex
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 2
                        color: Skin.color
                        opacity: parent.hot ? 0.18 : 0
                    }
                    SkinLabel {
                        x: 8
                        width: parent.width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: row.model.textX
                        color: parent.hot || row.index === dropdown.currentIndex
                               ? Skin.color : Skin.colorEnable
                    }
                    MouseArea {
                        id: itemArea
                        anchors.fill: parent
                        hoverEnabled: slide.phase === "open"
                        onClicked: dropdown.pick(row.index)
                    }
                }
            }
        }
    }

    OutsideClick {
        // Not while it closes: the next press already goes where it lands.
        active: slide.phase === "opening" || slide.phase === "open"
        insideItems: [dropdown, clipper]
        onPressedOutside: dropdown.close()
    }

    SlideState {
        id: slide
        target: content
        targetProperty: "y"
        hiddenValue: -clipper.height
        shownValue: 0
        duration: Skin.animationSpeed * (0.1 + 0.05 * dropdown.mdItems.count)
        onOpened: dropdown.listOpened()
        onClosed: dropdown.listClosed()
    }

    Rectangle {
        anchors.fill: parent
        visible: dropdown.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 3
    }

    Keys.onPressed: event => {
        const shown = slide.phase === "opening" || slide.phase === "open";
        switch (event.key) {
        case Qt.Key_Space:
            toggle();
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (shown && hoverIndex >= 0)
                pick(hoverIndex);
            else
                toggle();
            break;
        case Qt.Key_Down:
            if (!shown)
                dropdown.open();
            else
                hoverIndex = Math.min(mdItems.count - 1, hoverIndex + 1);
            break;
        case Qt.Key_Up:
            if (shown)
                hoverIndex = Math.max(0, hoverIndex - 1);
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
