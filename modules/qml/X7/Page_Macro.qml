pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "PageArt.js" as PageArt

// The macro page (page 1 of the mouse item): the macro library's files, recording from the
// global key capture, and editing of the action lines. Every edit is saved at once; a macro
// placed on the mouse is sent again by the save.
PageBase {
    id: page

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    // The macro library (Backend.macros()); null without a backend, and the page then lists
    // nothing.
    readonly property var macros: Backend.macros()

    property bool isRecordStart: false
    // One action { value, command } held by Cut or Copy; null when there is nothing to paste.
    property var scrapbook: null
    // true after Copy (paste any number of times), false after Cut (paste once).
    property bool isUnlimitedCopy: false
    // While recording with the real time kept: when the last key event came (ms), -1 none.
    property real lastEventTime: -1
    // The action whose delay is being edited in place, -1 none.
    property int editingDelay: -1
    readonly property alias fileList: macroFiles
    readonly property alias actionList: actions
    readonly property alias keepTime: keepTimeBox

    readonly property var mouseValues: ["MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"]
    readonly property var mouseEnglish: ["MOUSE【 LEFT 】", "MOUSE【 RIGHT 】",
        "MOUSE【 MIDDLE 】", "MOUSE【 BACKWARD 】", "MOUSE【 FORWARD 】"]

    function str(id, english) {
        const s = Skin.text(id);
        return s !== "" ? s : english;
    }

    // ---- the mouse item's calls ---------------------------------------------------------
    function initUI() {
        refreshFiles();
    }
    function translateStrings(code) {
        for (let i = 0; i < mouseItems.count; ++i)
            mouseItems.setProperty(i, "textX", str(Strings.MOUSE_LEFT + i, mouseEnglish[i]));
    }
    // Every edit is saved at once: nothing waits for Apply, ALL SAVE or ALL RESET.

    // ---- files --------------------------------------------------------------------------
    function currentName() {
        const i = macroFiles.currentIndex;
        return i >= 0 && i < fileItems.count ? fileItems.get(i).textX : "";
    }
    function refreshFiles() {
        const keep = currentName();
        fileItems.clear();
        const names = macros ? Array.from(macros.names()) : [];
        for (const n of names)
            fileItems.append({ textX: n });
        macroFiles.setCurIndex(names.indexOf(keep));
        loadActions();
    }
    function selectFile(index) {
        macroFiles.setCurIndex(index);
        loadActions();
    }
    function loadActions() {
        actionItems.clear();
        actions.setCurIndex(-1);
        const name = currentName();
        if (name === "")
            return;
        for (const a of macros.actions(name))
            actionItems.append(row(a));
    }
    function row(action) {
        return { textX: action.value, textR: action.command.trim(), command: action.command };
    }
    function addFile() {
        const name = macros ? macros.create() : "";
        if (name === "")
            return;
        fileItems.append({ textX: name });
        selectFile(fileItems.count - 1);
    }
    function deleteFile() {
        const i = macroFiles.currentIndex;
        const name = currentName();
        if (name === "" || !macros.remove(name))
            return;
        fileItems.remove(i);
        macroFiles.setCurIndex(-1);
        loadActions();
    }
    function importFile() {
        const name = macros ? macros.importFile() : "";
        if (name === "")
            return;
        for (let i = 0; i < fileItems.count; ++i) {
            if (fileItems.get(i).textX === name) {
                selectFile(i);
                return;
            }
        }
        fileItems.append({ textX: name });
        selectFile(fileItems.count - 1);
    }
    function exportFile(index) {
        macros.exportFile(fileItems.get(index).textX);
    }
    // The backend refuses names that are no plain file name; the list keeps the old one.
    function renameFile(oldName, newName) {
        const index = indexOfFile(newName);
        if (newName === oldName)
            return;
        if (newName === "" || !macros.rename(oldName, newName)) {
            if (index >= 0)
                fileItems.setProperty(index, "textX", oldName);
            tell(str(Strings.RENAME, "RENAME") + " ✕ " + (newName === "" ? "…" : newName));
            return;
        }
        loadActions();
    }
    function indexOfFile(name) {
        for (let i = 0; i < fileItems.count; ++i) {
            if (fileItems.get(i).textX === name)
                return i;
        }
        return -1;
    }
    function tell(text) {
        message.text = text;
        messageTimer.restart();
    }

    // ---- recording ----------------------------------------------------------------------
    function startRecording() {
        if (currentName() === "" || isRecordStart)
            return;
        actionItems.clear();
        actions.setCurIndex(-1);
        lastEventTime = -1;
        isRecordStart = true;
    }
    function stopRecording() {
        if (!isRecordStart)
            return;
        isRecordStart = false;
        save();
    }
    // Key events of the global capture; `time` (ms) is for tests, the clock otherwise.
    function detectKeyboard(isDown, usbCode, time) {
        addKeyInput.detectKeyboard(isDown, usbCode);
        if (!isRecordStart)
            return;
        const name = keyNames.keycodeTostr(usbCode);
        if (name === undefined)
            return;
        const now = time === undefined ? Date.now() : time;
        // Events closer than the mouse's 10 ms still get their delay line (raised to 10).
        if (keepTimeBox.isSelect && lastEventTime >= 0)
            actionItems.append(row(macros.delayAction(Math.max(0, now - lastEventTime))));
        lastEventTime = now;
        actionItems.append(row(macros.keyAction(name, isDown)));
        actions.view.positionViewAtEnd();
        // How many lines, never which keys: the log is no key logger.
        console.log("scene macro recorded", actionItems.count);
    }

    // ---- editing ------------------------------------------------------------------------
    function allActions() {
        const out = [];
        for (let i = 0; i < actionItems.count; ++i) {
            const r = actionItems.get(i);
            out.push({ value: r.textX, command: r.command });
        }
        return out;
    }
    function save() {
        const name = currentName();
        if (name === "")
            return;
        if (!macros.save(name, allActions())) {
            actionItems.clear();
            actions.setCurIndex(-1);
        }
    }
    // Before the selected line, or at the end when none is selected.
    function insertActions(list) {
        if (currentName() === "" || isRecordStart)
            return;
        let at = actions.currentIndex >= 0 ? actions.currentIndex : actionItems.count;
        for (const a of list)
            actionItems.insert(at++, row(a));
        if (actions.currentIndex >= 0)
            actions.setCurIndex(at);
        save();
    }
    function addKey() {
        const name = keyNames.keycodeTostr(addKeyInput.keycodeUSB);
        if (name === undefined)
            return;
        insertActions([macros.keyAction(name, true), macros.keyAction(name, false)]);
    }
    function addMouse() {
        const i = mouseList.currentIndex;
        if (i < 0)
            return;
        insertActions([macros.keyAction(mouseValues[i], true),
                       macros.keyAction(mouseValues[i], false)]);
    }
    function addDelay() {
        delayInput.commit();
        const a = macros.delayAction(parseInt(delayInput.inputValue, 10));
        delayInput.inputValue = a.value;
        insertActions([a]);
    }
    function deleteAction() {
        const i = actions.currentIndex;
        if (i < 0 || isRecordStart)
            return;
        actionItems.remove(i);
        actions.setCurIndex(-1);
        save();
    }
    function cutAction() {
        const i = actions.currentIndex;
        if (i < 0 || isRecordStart)
            return;
        scrapbook = allActions()[i];
        isUnlimitedCopy = false;
        actionItems.remove(i);
        actions.setCurIndex(-1);
        save();
    }
    function copyAction() {
        const i = actions.currentIndex;
        if (i < 0)
            return;
        scrapbook = allActions()[i];
        isUnlimitedCopy = true;
    }
    function pasteAction() {
        if (scrapbook === null || currentName() === "")
            return;
        const a = scrapbook;
        if (!isUnlimitedCopy)
            scrapbook = null;
        insertActions([a]);
    }
    function moveAction(from, to) {
        if (isRecordStart || from < 0 || to < 0 || from >= actionItems.count
                || to >= actionItems.count)
            return;
        actionItems.move(from, to, 1);
        actions.setCurIndex(to);
        save();
    }
    // A double click on a delay line edits its value in place.
    function editDelay(index) {
        if (isRecordStart || index < 0 || index >= actionItems.count
                || actionItems.get(index).command !== macros.commandDelay)
            return;
        editingDelay = index;
        actions.editFileName(index);
    }
    function finishDelayEdit(oldValue, newValue) {
        const index = editingDelay;
        editingDelay = -1;
        if (index < 0 || index >= actionItems.count)
            return;
        const n = parseInt(newValue, 10);
        if (!/^\s*\d+\s*$/.test(newValue) || isNaN(n)) {
            actionItems.setProperty(index, "textX", oldValue);
            return;
        }
        actionItems.setProperty(index, "textX", macros.delayAction(n).value);
        save();
    }

    // F2 on a delay line edits it, as a double click does (the list passes keys it does not use).
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F2 && actions.activeFocus) {
            page.editDelay(actions.currentIndex);
            event.accepted = true;
        }
    }

    Connections {
        target: page.main_X7
        ignoreUnknownSignals: true
        function onMsg_KB(isDown, usbCode) {
            page.detectKeyboard(isDown, usbCode);
        }
    }
    KeyCodeString {
        id: keyNames
    }
    ListModel {
        id: fileItems
    }
    ListModel {
        id: actionItems
    }
    ListModel {
        id: mouseItems
        Component.onCompleted: {
            for (let i = 0; i < 5; ++i)
                append({ textX: page.str(Strings.MOUSE_LEFT + i, page.mouseEnglish[i]) });
        }
    }
    Timer {
        id: messageTimer
        interval: 4000
        onTriggered: message.text = ""
    }

    // ---- look ---------------------------------------------------------------------------
    component Header: SkinLabel {
        width: 151
        height: 18
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        color: Skin.colorDisable
        font.bold: true
    }
    component Label: SkinLabel {
        height: 23
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        color: Skin.colorEnable
    }
    component IconButton: Button_2state {
        width: 26
        height: 26
        captionBounds: page
    }

    Image {
        anchors.fill: parent
        source: Skin.sourceFnMacroBackground
    }
    SkinLabel {
        x: 24
        y: 8
        width: 300
        height: 20
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        text: page.str(Strings.MENU_MACRO, "MACRO")
        sizeStep: 2
        font.bold: true
    }

    // Files
    Header {
        x: 24
        y: 42
        text: page.str(Strings.MACRO_FILES, "MACRO")
    }
    BorderImage {
        x: 19
        y: 62
        width: 151
        height: 208
        source: Skin.sourceFilelist_BASE
        border { left: 6; right: 6; top: 6; bottom: 6 }
    }
    FileList {
        id: macroFiles
        objectName: "macroFileList"
        x: 24
        y: 67
        editable: true
        mdItems: fileItems
        enabled: !page.isRecordStart
        onListElementClicked: page.loadActions()
        onListElementRightBtnClicked: index => {
            macroFiles.setCurIndex(index);
            page.loadActions();
            const r = macroFiles.mapToItem(page, 0, 0);
            fileMenu.openAt(index, r.x + 40, r.y + Math.min(macroFiles.height - 40,
                                                             (index + 1) * macroFiles.rowHeight
                                                             - macroFiles.view.contentY));
        }
        onEditFileName_completed: (oldName, newName) => page.renameFile(oldName, newName)
    }
    Row {
        x: 24
        y: 280
        spacing: 8
        enabled: !page.isRecordStart
        IconButton {
            objectName: "macroAdd"
            source0: Skin.sourceAdd_0
            source1: Skin.sourceAdd_1
            hoverText: "+"
            onClicked: page.addFile()
        }
        IconButton {
            objectName: "macroImport"
            source0: Skin.sourceImport_0
            source1: Skin.sourceImport_1
            hoverText: page.str(Strings.LOAD, "LOAD")
            onClicked: page.importFile()
        }
        IconButton {
            objectName: "macroDelete"
            source0: Skin.sourceDelete_0
            source1: Skin.sourceDelete_1
            hoverText: page.str(Strings.DELETE, "DELETE")
            enabled: macroFiles.currentIndex >= 0
            onClicked: page.deleteFile()
        }
    }

    // Actions
    Header {
        x: 200
        y: 42
        text: page.str(Strings.ACTIONS, "ACTION")
    }
    BorderImage {
        x: 195
        y: 62
        width: 151
        height: 208
        source: Skin.sourceFilelist_BASE
        border { left: 6; right: 6; top: 6; bottom: 6 }
    }
    FileList {
        id: actions
        objectName: "actionList"
        x: 200
        y: 67
        mdItems: actionItems
        movableRows: true
        onListElementDoubleClicked: index => page.editDelay(index)
        onMoveRequested: (from, to) => page.moveAction(from, to)
        onEditFileName_completed: (oldName, newName) => page.finishDelayEdit(oldName, newName)
    }
    Row {
        x: 200
        y: 280
        spacing: 8
        enabled: !page.isRecordStart
        IconButton {
            objectName: "actionDelete"
            source0: Skin.sourceSolid_delete_0
            source1: Skin.sourceSolid_delete_1
            hoverText: page.str(Strings.DELETE, "DELETE")
            enabled: actions.currentIndex >= 0
            onClicked: page.deleteAction()
        }
        IconButton {
            objectName: "actionCut"
            source0: Skin.sourceSolid_cut_0
            source1: Skin.sourceSolid_cut_1
            hoverText: page.str(Strings.CUT, "CUT")
            enabled: actions.currentIndex >= 0
            onClicked: page.cutAction()
        }
        IconButton {
            objectName: "actionCopy"
            source0: Skin.sourceSolid_copy_0
            source1: Skin.sourceSolid_copy_1
            hoverText: page.str(Strings.COPY, "COPY")
            enabled: actions.currentIndex >= 0
            onClicked: page.copyAction()
        }
        IconButton {
            objectName: "actionPaste"
            source0: Skin.sourceSolid_paste_0
            source1: Skin.sourceSolid_paste_1
            hoverText: page.str(Strings.PASTE, "PASTE")
            enabled: page.scrapbook !== null && macroFiles.currentIndex >= 0
            onClicked: page.pasteAction()
        }
    }

    // Recording and adding lines
    Item {
        id: tools
        x: 378
        y: 42
        width: 320
        height: 290

        Row {
            spacing: 10
            IconButton {
                id: recordButton
                objectName: "macroRecord"
                source0: Skin.sourceRecord_0
                source1: Skin.sourceRecord_1
                hoverText: ""
                enabled: macroFiles.currentIndex >= 0 && !page.isRecordStart
                onClicked: page.startRecording()
            }
            IconButton {
                objectName: "macroStop"
                source0: Skin.sourceStop_0
                source1: Skin.sourceStop_1
                hoverText: page.str(Strings.NEXT_TRACK + 2, "STOP")
                enabled: page.isRecordStart
                onClicked: page.stopRecording()
            }
            Item {
                width: 4
                height: 26
            }
            Checkbox {
                id: keepTimeBox
                objectName: "macroKeepTime"
                anchors.verticalCenter: parent.verticalCenter
                width: 200
                chkStr: "● " + page.str(Strings.DELAY, "DELAY")
                enabled: !page.isRecordStart
            }
        }
        Rectangle {
            x: 0
            y: 34
            width: 300
            height: 2
            radius: 1
            color: Skin.color
            visible: page.isRecordStart
            SequentialAnimation on opacity {
                running: page.isRecordStart
                loops: Animation.Infinite
                NumberAnimation { from: 0.2; to: 1; duration: 500 }
                NumberAnimation { from: 1; to: 0.2; duration: 500 }
            }
        }

        Column {
            y: 50
            spacing: 14
            enabled: macroFiles.currentIndex >= 0 && !page.isRecordStart
            Row {
                spacing: 10
                KeyInput_2 {
                    id: addKeyInput
                    objectName: "macroKeyInput"
                }
                IconButton {
                    objectName: "macroAddKey"
                    source0: Skin.sourceAdd_0
                    source1: Skin.sourceAdd_1
                    hoverText: page.str(Strings.KEY_PREFIX, "KEY")
                    enabled: addKeyInput.keycodeUSB > 0
                    onClicked: page.addKey()
                }
            }
            Row {
                spacing: 10
                z: mouseList.isSelect ? 10 : 0
                DropdownList {
                    id: mouseList
                    objectName: "macroMouseList"
                    mdItems: mouseItems
                    defaultIndex: 0
                }
                IconButton {
                    objectName: "macroAddMouse"
                    source0: Skin.sourceAdd_0
                    source1: Skin.sourceAdd_1
                    hoverText: page.str(Strings.MOUSE, "MOUSE")
                    onClicked: page.addMouse()
                }
            }
            Row {
                spacing: 6
                // As wide as the word needs: the panel has room, a shrunk word is unreadable.
                Label {
                    width: Math.max(70, implicitWidth)
                    text: page.str(Strings.DELAY, "DELAY")
                }
                ValueInput {
                    id: delayInput
                    objectName: "macroDelayInput"
                    width: 56
                    height: 23
                    maxLength: 5
                    maxValue: page.macros ? page.macros.delayMax : 0
                    inputValue: "1000"
                }
                Label {
                    width: Math.max(26, implicitWidth)
                    text: page.str(Strings.DELAY_UNIT, "ms")
                }
                IconButton {
                    objectName: "macroAddDelay"
                    source0: Skin.sourceAdd_0
                    source1: Skin.sourceAdd_1
                    hoverText: page.str(Strings.DELAY, "DELAY")
                    onClicked: page.addDelay()
                }
            }
        }
        SkinLabel {
            id: message
            objectName: "macroMessage"
            y: 250
            width: 320
            height: 20
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            visible: text !== ""
        }
    }

    // A click beside the open context menu closes it, as CANCEL does.
    MouseArea {
        anchors.fill: parent
        z: 19
        visible: fileMenu.visible
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: fileMenu.visible = false
    }
    // Context menu of a file: SAVE (export), RENAME, CANCEL.
    Item {
        id: fileMenu
        objectName: "macroFileMenu"
        z: 20
        visible: false
        width: menuFrame.width
        height: menuFrame.height
        property int fileIndex: -1
        readonly property var entries: [[Strings.SAVE, "SAVE"], [Strings.RENAME, "RENAME"],
            [Strings.CANCEL, "CANCEL"]]
        readonly property int entryWidth: 86
        function openAt(index, px, py) {
            fileIndex = index;
            x = Math.max(0, Math.min(px, page.width - width));
            y = Math.max(0, Math.min(py, page.height - height));
            visible = true;
            (menuEntries.itemAt(0) as Item).forceActiveFocus();
        }
        function run(entry) {
            visible = false;
            const index = fileIndex;
            if (index < 0 || index >= fileItems.count)
                return;
            if (entry === 0)
                page.exportFile(index);
            else if (entry === 1)
                macroFiles.editFileName(index);
        }
        BorderImage {
            id: menuFrame
            width: fileMenu.entryWidth + 10
            height: 3 * 22 + 8
            border { left: 8; right: 8; top: 8; bottom: 8 }
            source: Skin.path(PageArt.images.contextMenu.path)
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }
        Repeater {
            id: menuEntries
            model: fileMenu.entries
            Item {
                id: entry
                required property int index
                required property var modelData
                objectName: "macroFileMenu" + index
                readonly property bool hot: entryArea.containsMouse || activeFocus
                x: 5
                y: 5 + index * 22
                width: fileMenu.entryWidth
                height: 20
                BorderImage {
                    anchors.fill: parent
                    border { left: 6; right: 6; top: 6; bottom: 6 }
                    source: Skin.path(entry.hot ? PageArt.images.contextItem_1.path
                                                : PageArt.images.contextItem_0.path)
                }
                SkinLabel {
                    anchors.fill: parent
                    anchors.leftMargin: 2
                    anchors.rightMargin: 2
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 6
                    font.bold: true
                    color: entry.hot ? Skin.color : Skin.colorEnable
                    text: page.str(entry.modelData[0], entry.modelData[1])
                }
                MouseArea {
                    id: entryArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: fileMenu.run(entry.index)
                }
                Keys.onSpacePressed: fileMenu.run(index)
                Keys.onReturnPressed: fileMenu.run(index)
                Keys.onEnterPressed: fileMenu.run(index)
                Keys.onEscapePressed: fileMenu.visible = false
                Keys.onUpPressed: (menuEntries.itemAt((index + 2) % 3) as Item).forceActiveFocus()
                Keys.onDownPressed: (menuEntries.itemAt((index + 1) % 3) as Item).forceActiveFocus()
            }
        }
    }
}
