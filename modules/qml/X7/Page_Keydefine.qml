pragma ComponentBehavior: Bound
import QtQuick
import ".."

// The key page (page 0 of the mouse item): gives each mouse button a function and writes the
// key matrix to the mouse. The main menu picks the kind of function, one control below it the
// function itself; every change lands in the button model at once, Apply sends all sixteen.
PageBase {
    id: page
    width: 759
    height: 396

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    // The press-gun page applies the key matrix through this button's apply().
    property alias resetKeymatrix: applyButton
    readonly property alias keyModel: keyModel

    // Entry k of the button selector is button mapping_for_keyId[k].
    property var mapping_for_keyId: [0, 1, 2, 3, 4, 5, 6, 7, 8]
    // What the menus show (-1: nothing chosen).
    property int mainChoice: -1
    property int mouseChoice: -1
    property int mediaChoice: -1
    property int macroMode: 0
    // 0..4 a mouse button (LEFT..FORWARD), 5 the captured key.
    property int fireSource: -1
    property int gunChoice: -1

    // Mouse functions in menu order: [string, code].
    readonly property var mouseFunctions: [
        [Strings.LEFT, "LEFT", [0x01, 0x00, 0xF0, 0x00]],
        [Strings.RIGHT, "RIGHT", [0x01, 0x00, 0xF1, 0x00]],
        [Strings.MIDDLE, "MIDDLE", [0x01, 0x00, 0xF2, 0x00]],
        [Strings.BACKWARD, "BACKWARD", [0x01, 0x00, 0xF3, 0x00]],
        [Strings.FORWARD, "FORWARD", [0x01, 0x00, 0xF4, 0x00]],
        [Strings.TRIPLE_CLICK, "TRIPLE CLICK", [0x0A, 0xF0, 0x21, 0x03]],
        [Strings.DPI_UP, "DPI +", [0x07, 0x00, 0x01, 0x00]],
        [Strings.DPI_DOWN, "DPI -", [0x07, 0x00, 0x02, 0x00]],
        [Strings.DPI_SWITCH, "DPI SWITCH", [0x07, 0x00, 0x03, 0x00]],
        [Strings.SCROLL_UP, "SCROLL UP", [0x04, 0x00, 0x01, 0x00]],
        [Strings.SCROLL_DOWN, "SCROLL DOWN", [0x04, 0x00, 0x02, 0x00]]
    ]
    // HID consumer usages of the media functions, strings NEXT_TRACK + i.
    readonly property var mediaUsages: [0x00B5, 0x00B6, 0x00B7, 0x00CD, 0x00E2, 0x00E9, 0x00EA,
        0x0183, 0x018A, 0x0192, 0x0194, 0x0221, 0x0223, 0x0224, 0x0225, 0x0226, 0x0227, 0x022A]
    readonly property var modifierNames: ["×", "KEY【 L Ctrl 】", "KEY【 L Shift 】",
        "KEY【 L Alt 】", "KEY【 L Win 】", "KEY【 R Ctrl 】", "KEY【 R Shift 】",
        "KEY【 R Alt 】", "KEY【 R Win 】"]
    readonly property var mainMenu: [[Strings.KEYBOARD, "KEYBOARD"], [Strings.MOUSE, "MOUSE"],
        [Strings.MEDIA, "MEDIA"], [Strings.COMBO_KEY, "COMBO KEY"], [Strings.FN_MACRO, "MACRO"],
        [Strings.FIRE_KEY, "FIRE KEY"], [Strings.GUN_KEY, "GUN KEY"], [Strings.KEY_OFF, "OFF"]]
    readonly property var gunChoices: [[Strings.LOOP_SWITCH, "LOOP SWITCH"],
        [Strings.TWO_GUN_LOOP, "TWO GUN LOOP"], [Strings.THREE_GUN_LOOP, "THREE GUN LOOP"]]
    readonly property var playModes: [[Strings.NORMAL_PLAY, "NORMAL PLAY"],
        [Strings.ALWAYS_REPEAT, "ALWAYS REPEAT"], [Strings.REPEAT_ON_PRESSED, "REPEAT ON PRESSED"]]

    function indices(count) {
        return Array.from({ length: count }, (v, i) => i);
    }
    // A string of the list, or the English text when the list has none for it.
    function str(id, english) {
        const s = Skin.text(id);
        return s !== "" ? s : english;
    }

    // ---- the mouse item's calls ---------------------------------------------------------
    function initUI() {
        keyModel.takeDefaults(Backend.keyDefaultBytes());
        rebuildSelector(false);
        refreshMacroFiles();
        for (let i = 0; i < 16; ++i) {
            const k = Backend.keyCode(i);
            if (k)
                keyModel.setKey(i, k.keyCode0, k.keyCode1, k.keyCode2, k.keyCode3);
            else
                keyModel.setDefault(i);
        }
        showSelected();
    }
    function translateStrings(code) {
        rebuildSelector(true);
        showSelected();
    }
    function pageApply() {
        apply();
    }
    // ALL SAVE: what Apply keeps, without sending.
    function pageStore() {
        Backend.storeKeyMatrix(keyModel.matrix());
    }
    // ALL RESET: every button back to its default.
    function pageReset() {
        for (let i = 0; i < 16; ++i)
            keyModel.setDefault(i);
        refreshMacroIndex();
        showSelected();
    }

    // ---- button selector ----------------------------------------------------------------
    function rebuildSelector(selectFourth) {
        const names = page.main_X7 ? page.main_X7._ProductLayoutStringList : [];
        const entries = [];
        const mapping = [];
        for (let i = 0; i < 16 && names && i < names.length; ++i) {
            if (String(names[i]) !== "") {
                entries.push(String(names[i]));
                mapping.push(i);
            }
        }
        if (entries.length === 0) {
            for (let i = 0; i < 9; ++i) {
                entries.push(Skin.text(Strings.KEY_PREFIX) + " " + String.fromCharCode(0xFF11 + i));
                mapping.push(i);
            }
        }
        const keep = keyModel.curKeyMatrix;
        selectorItems.clear();
        for (const e of entries)
            selectorItems.append({ textX: e });
        mapping_for_keyId = mapping;
        let index = selectFourth ? Math.min(3, mapping.length - 1) : mapping.indexOf(keep);
        selector.setCurIndex(index);
        keyModel.curKeyMatrix = index >= 0 ? mapping[index] : -1;
    }
    function selectEntry(index) {
        selector.setCurIndex(index);
        keyModel.curKeyMatrix = index >= 0 && index < mapping_for_keyId.length
                ? mapping_for_keyId[index] : -1;
        showSelected();
    }
    function showSelected() {
        const b = keyModel.curKeyMatrix;
        if (b < 0) {
            clearSecondLevel();
            mainChoice = -1;
            return;
        }
        const k = keyModel.keyBytes(b);
        keyCodeToUI(k[0], k[1], k[2], k[3]);
    }
    function setCode(b0, b1, b2, b3) {
        keyModel.setKey(keyModel.curKeyMatrix, b0, b1, b2, b3);
        console.log("scene key button", keyModel.curKeyMatrix, "code", hex(b0), hex(b1), hex(b2),
                    hex(b3));
    }
    function hex(b) {
        return (b < 16 ? "0" : "") + b.toString(16).toUpperCase();
    }
    // Tells the log a capture waits for a key (end-to-end tests wait for it before typing).
    function logArmed(capture) {
        if (capture.isArmed)
            console.log("scene key capture armed", capture.objectName);
    }
    function currentType() {
        return keyModel.curKeyMatrix < 0 ? -1 : keyModel.getKey[keyModel.curKeyMatrix].keyCode0;
    }

    // ---- showing a code -----------------------------------------------------------------
    function clearSecondLevel() {
        keyboardInput.setKeycodeUSB(-1);
        comboKey1.setKeycodeUSB(-1);
        comboKey2.setKeycodeUSB(-1);
        comboModifier.setCurIndex(-1);
        mouseChoice = -1;
        mediaChoice = -1;
        macroFiles.setCurIndex(-1);
        macroMode = 0;
        macroCount.inputValue = "1";
        fireSource = -1;
        fireKeyInput.setKeycodeUSB(-1);
        fireSpeed.setCurIndex(7);
        fireShots.inputValue = "10";
        gunChoice = -1;
    }
    function keyCodeToUI(b0, b1, b2, b3) {
        clearSecondLevel();
        let choice = -1;
        switch (b0) {
        case 0x00:
            if (b1 === 0 && b2 !== 0 && b3 === 0) {
                choice = 0;
                keyboardInput.setKeycodeUSB(b2);
            } else if (b1 === 0 && b2 === 0 && b3 === 0) {
                choice = 7;
            } else {
                choice = 3;
                comboModifier.setCurIndex(keyNames.logByte(b1));
                comboKey1.setKeycodeUSB(b2);
                comboKey2.setKeycodeUSB(b3);
            }
            break;
        case 0x01:
            if (b1 === 0 && b2 !== 0 && b3 === 0) {
                choice = 1;
                mouseChoice = b2 >= 0xF0 && b2 <= 0xF4 ? b2 - 0xF0 : -1;
            }
            break;
        case 0x03:
            if (b1 === 0 && b2 !== 0) {
                choice = 2;
                mediaChoice = mediaUsages.indexOf(b3 * 256 + b2);
            }
            break;
        case 0x04:
            if (b2 === 1 || b2 === 2) {
                choice = 1;
                mouseChoice = b2 === 1 ? 9 : 10;
            }
            break;
        case 0x09:
            choice = 4;
            refreshMacroFiles();
            for (let i = 0; i < macroItems.count; ++i) {
                const cfg = Backend.macroConfig(macroItems.get(i).textX);
                if (cfg && cfg.number === b2 - 1) {
                    macroFiles.setCurIndex(i);
                    macroCount.inputValue = String(cfg.repeat);
                    break;
                }
            }
            macroMode = b1 <= 2 ? b1 : 0;
            break;
        case 0x07:
            if (b1 === 0 && b3 === 0) {
                choice = 1;
                mouseChoice = b2 >= 1 && b2 <= 3 ? b2 + 5 : -1;
            }
            break;
        case 0x0A:
            if (b1 === 0xF0 && b2 === 0x21 && b3 === 0x03) {
                choice = 1;
                mouseChoice = 5;
            } else {
                choice = 5;
                if (b1 >= 0xF0 && b1 <= 0xF4) {
                    fireSource = b1 - 0xF0;
                } else {
                    fireSource = 5;
                    fireKeyInput.setKeycodeUSB(b1);
                }
                fireSpeed.setCurIndex(Math.round(7 - (Math.max(b2, 10) - 10) / 35));
                fireShots.inputValue = String(b3);
            }
            break;
        case 0x0B:
            if (b1 === 0 && b2 === 0 && b3 === 0)
                choice = 6;
            break;
        case 0x08:
            choice = 6;
            if (b3 > 3 && b3 < 7)
                gunChoice = b3 - 4;
            break;
        }
        mainChoice = choice;
    }

    // ---- the left-button guard ----------------------------------------------------------
    // The last button acting as the left button keeps it unless the user confirms.
    function foolProofing() {
        const b = keyModel.curKeyMatrix;
        if (b < 0 || !keyModel.isCode(b, 0x01, 0x00, 0xF0, 0x00))
            return true;
        let lefts = 0;
        for (const button of mapping_for_keyId) {
            if (keyModel.isCode(button, 0x01, 0x00, 0xF0, 0x00))
                ++lefts;
        }
        if (lefts > 1)
            return true;
        return Backend.confirmLeftButtonChange();
    }
    function revertToLeft() {
        mainChoice = 1;
        mouseChoice = 0;
    }

    // ---- choices ------------------------------------------------------------------------
    function chooseMain(choice) {
        if (keyModel.curKeyMatrix < 0)
            return;
        if (!foolProofing()) {
            revertToLeft();
            return;
        }
        clearSecondLevel();
        if (currentType() === 0x09) {
            setCode(0, 0, 0, 0);
            refreshMacroIndex();
        }
        mainChoice = choice;
        if (choice === 7)
            setCode(0, 0, 0, 0);
    }
    function chooseMouse(choice) {
        // Choosing LEFT again takes nothing away from the left button.
        if (choice !== 0 && !foolProofing()) {
            revertToLeft();
            return;
        }
        mouseChoice = choice;
        const c = mouseFunctions[choice][2];
        setCode(c[0], c[1], c[2], c[3]);
    }
    function chooseMedia(choice) {
        mediaChoice = choice;
        const usage = mediaUsages[choice];
        setCode(0x03, 0x00, usage & 0xFF, usage >> 8);
    }
    function writeCombo() {
        const m = comboModifier.currentIndex;
        setCode(0x00, m > 0 ? 1 << (m - 1) : 0, comboKey1.keycodeUSB, comboKey2.keycodeUSB);
    }
    function chooseGun(choice) {
        gunChoice = choice;
        setCode(0x08, 0x00, 0x01, 0x04 + choice);
    }

    // The numbers 0..11 that buttons holding a macro use.
    function usedMacroNumbers() {
        const used = [];
        for (let i = 0; i < 16; ++i) {
            const k = keyModel.getKey[i];
            if (k.keyCode0 === 0x09 && k.keyCode3 === 0 && k.keyCode2 >= 1)
                used.push(k.keyCode2 - 1);
        }
        return used;
    }
    // The chosen macro file with the play mode and count: placed on a free number of the
    // mouse when it has none; with all twelve taken the button stays without a function.
    function writeMacro() {
        setCode(0, 0, 0, 0);
        const index = macroFiles.currentIndex;
        if (index < 0 || index >= macroItems.count)
            return;
        const name = macroItems.get(index).textX;
        const cfg = Backend.macroConfig(name);
        if (!cfg)
            return;
        let number = cfg.number;
        if (number < 0) {
            const used = usedMacroNumbers();
            number = -1;
            for (let n = 0; n < 12; ++n) {
                if (!used.includes(n)) {
                    number = n;
                    break;
                }
            }
            if (number < 0)
                return;
        }
        const count = Math.max(0, Math.min(65535, parseInt(macroCount.inputValue, 10) || 0));
        Backend.setMacroConfig(name, { number: number, repeat: count });
        Backend.downloadMacro(number + 1, name);
        setCode(0x09, macroMode, number + 1, 0x00);
    }
    function chooseMacroMode(mode) {
        macroMode = mode;
        writeMacro();
    }
    function fireKeyCode() {
        if (fireSource >= 0 && fireSource <= 4)
            return 0xF0 + fireSource;
        return fireSource === 5 ? fireKeyInput.keycodeUSB : 0;
    }
    function writeFire() {
        const key = fireKeyCode();
        if (key === 0)
            return;
        const shots = Math.max(0, Math.min(255, parseInt(fireShots.inputValue, 10) || 0));
        setCode(0x0A, key, (7 - fireSpeed.position) * 35 + 10, shots);
    }
    function chooseFireSource(source) {
        fireSource = source;
        writeFire();
    }

    // ---- macro numbers and files --------------------------------------------------------
    function refreshMacroFiles() {
        const keep = macroFiles.currentIndex >= 0 && macroFiles.currentIndex < macroItems.count
                ? macroItems.get(macroFiles.currentIndex).textX : "";
        macroItems.clear();
        const names = Backend.macroNames();
        for (const n of names)
            macroItems.append({ textX: n });
        macroFiles.setCurIndex(names.indexOf(keep));
    }
    // Macro files whose number no button uses any more give it back.
    function refreshMacroIndex() {
        const used = usedMacroNumbers();
        for (const name of Backend.macroNames()) {
            const cfg = Backend.macroConfig(name);
            if (cfg && cfg.number >= 0 && !used.includes(cfg.number))
                Backend.setMacroConfig(name, { number: -1, repeat: 1 });
        }
    }

    // ---- Reset and Apply ----------------------------------------------------------------
    function dropFocus() {
        macroCount.dropFocus();
        fireShots.dropFocus();
    }
    function resetButton() {
        dropFocus();
        if (keyModel.curKeyMatrix < 0 || !foolProofing())
            return;
        if (currentType() === 0x09) {
            setCode(0, 0, 0, 0);
            refreshMacroIndex();
        }
        keyModel.setDefault(keyModel.curKeyMatrix);
        showSelected();
    }
    function apply() {
        Backend.setKeyMatrix(keyModel.matrix());
    }

    // The captures take a key only while armed.
    Connections {
        target: page.main_X7
        ignoreUnknownSignals: true
        function onMsg_KB(isDown, usbCode) {
            keyboardInput.detectKeyboard(isDown, usbCode);
            comboKey1.detectKeyboard(isDown, usbCode);
            comboKey2.detectKeyboard(isDown, usbCode);
            fireKeyInput.detectKeyboard(isDown, usbCode);
        }
    }

    KeyCodeString {
        id: keyNames
    }
    ListModel {
        id: selectorItems
    }
    ListModel {
        id: macroItems
    }
    ListModel {
        id: modifierItems
        Component.onCompleted: {
            for (const n of page.modifierNames)
                append({ textX: n });
        }
    }

    // ---- look ---------------------------------------------------------------------------
    Image {
        anchors.fill: parent
        source: Skin.sourceFnKeydefineBackground
    }
    Text {
        x: 24
        y: 8
        width: 300
        height: 20
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        text: page.str(Strings.MENU_KEY, "KEY")
        color: Skin.color
        font.family: Skin.fontFamily
        font.pixelSize: Skin.textSize + 2
        font.bold: true
    }

    Model_KeyDefine_X7 {
        id: keyModel
        objectName: "keyModel"
        x: 48
        y: 100
    }
    Text {
        x: 24
        y: 300
        width: 151
        height: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        visible: keyModel.curKeyMatrix >= 0
        text: selector.currentText()
        color: Skin.colorEnable
        font.family: Skin.fontFamily
        font.pixelSize: Skin.textSize
    }

    // Main menu: one kind of function per button.
    Column {
        id: mainColumn
        x: 200
        y: 46
        spacing: 10
        enabled: keyModel.curKeyMatrix >= 0
        Repeater {
            model: page.indices(page.mainMenu.length)
            RadioButton {
                required property int modelData
                objectName: "mainChoice" + modelData
                index: modelData
                width: 150
                chkStr: page.str(page.mainMenu[modelData][0], page.mainMenu[modelData][1])
                isSelect: page.mainChoice === modelData
                onClicked: i => page.chooseMain(i)
            }
        }
    }
    Rectangle {
        x: 362
        y: 46
        width: 1
        height: 280
        color: Skin.colorDisable
        opacity: 0.5
    }

    // Second level: the control of the chosen kind.
    Item {
        id: secondLevel
        x: 380
        y: 46
        width: 320
        height: 280
        enabled: keyModel.curKeyMatrix >= 0

        KeyInput_2 {
            id: keyboardInput
            onIsArmedChanged: page.logArmed(keyboardInput)
            objectName: "keyboardInput"
            visible: page.mainChoice === 0
            onInputComplete: usbCode => {
                if (usbCode > 0)
                    page.setCode(0x00, 0x00, usbCode, 0x00);
            }
        }

        Grid {
            visible: page.mainChoice === 1
            flow: Grid.TopToBottom
            rows: 6
            columnSpacing: 10
            rowSpacing: 10
            Repeater {
                model: page.indices(page.mouseFunctions.length)
                RadioButton {
                    required property int modelData
                    objectName: "mouseChoice" + modelData
                    index: modelData
                    width: 150
                    chkStr: page.str(page.mouseFunctions[modelData][0],
                                     page.mouseFunctions[modelData][1])
                    isSelect: page.mouseChoice === modelData
                    onClicked: i => page.chooseMouse(i)
                }
            }
        }

        Grid {
            visible: page.mainChoice === 2
            flow: Grid.TopToBottom
            rows: 9
            columnSpacing: 10
            rowSpacing: 7
            Repeater {
                model: page.indices(page.mediaUsages.length)
                RadioButton {
                    required property int modelData
                    objectName: "mediaChoice" + modelData
                    index: modelData
                    width: 150
                    chkStr: page.str(Strings.NEXT_TRACK + modelData, "MEDIA " + (modelData + 1))
                    isSelect: page.mediaChoice === modelData
                    onClicked: i => page.chooseMedia(i)
                }
            }
        }

        Item {
            id: comboPanel
            visible: page.mainChoice === 3
            anchors.fill: parent
            KeyInput_2 {
                id: comboKey1
                onIsArmedChanged: page.logArmed(comboKey1)
                objectName: "comboKey1"
                y: 40
                onInputComplete: page.writeCombo()
            }
            Text {
                x: 160
                y: 40
                height: 23
                verticalAlignment: Text.AlignVCenter
                text: "+"
                color: Skin.colorEnable
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize
            }
            KeyInput_2 {
                id: comboKey2
                onIsArmedChanged: page.logArmed(comboKey2)
                objectName: "comboKey2"
                y: 76
                onInputComplete: page.writeCombo()
            }
            DropdownList {
                id: comboModifier
                objectName: "comboModifier"
                mdItems: modifierItems
                maxShownItems: 9
                z: isSelect ? 10 : 0
                onListElementClicked: page.writeCombo()
            }
        }

        Item {
            id: macroPanel
            visible: page.mainChoice === 4
            anchors.fill: parent
            Column {
                y: 40
                spacing: 12
                Repeater {
                    model: page.indices(page.playModes.length)
                    RadioButton {
                        required property int modelData
                        objectName: "macroMode" + modelData
                        index: modelData
                        width: modelData === 0 ? 160 : 300
                        chkStr: page.str(page.playModes[modelData][0],
                                         page.playModes[modelData][1])
                        isSelect: page.macroMode === modelData
                        onClicked: i => page.chooseMacroMode(i)
                    }
                }
            }
            ValueInput {
                id: macroCount
                objectName: "macroCount"
                x: 166
                y: 38
                width: 56
                maxLength: 5
                maxValue: 65535
                inputValue: "1"
                onValueEntered: {
                    if (page.macroMode === 0)
                        page.writeMacro();
                }
            }
            Text {
                x: 228
                y: 38
                width: 90
                height: 20
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                text: page.str(Strings.PLAY_TIMES, "TIMES")
                color: Skin.colorEnable
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize
            }
            FileListButton {
                id: macroFiles
                objectName: "macroFiles"
                mdItems: macroItems
                listHeight: 160
                z: isSelect ? 10 : 0
                onRequestToUpdateList: page.refreshMacroFiles()
                onListElementClicked: page.writeMacro()
            }
        }

        Item {
            id: firePanel
            visible: page.mainChoice === 5
            anchors.fill: parent
            Column {
                id: fireSources
                spacing: 8
                Repeater {
                    model: page.indices(5)
                    RadioButton {
                        required property int modelData
                        objectName: "fireSource" + modelData
                        index: modelData
                        width: 150
                        chkStr: page.str(page.mouseFunctions[modelData][0],
                                         page.mouseFunctions[modelData][1])
                        isSelect: page.fireSource === modelData
                        onClicked: i => page.chooseFireSource(i)
                    }
                }
                RadioButton {
                    id: fireKeySource
                    objectName: "fireSource5"
                    index: 5
                    width: 150
                    chkStr: page.str(Strings.KEYBOARD, "KEYBOARD")
                    isSelect: page.fireSource === 5
                    onClicked: i => page.chooseFireSource(i)
                }
            }
            KeyInput_2 {
                id: fireKeyInput
                onIsArmedChanged: page.logArmed(fireKeyInput)
                objectName: "fireKeyInput"
                x: 160
                // Beside its radio button.
                y: fireSources.y + fireKeySource.y + (fireKeySource.height - height) / 2
                onInputComplete: {
                    page.fireSource = 5;
                    page.writeFire();
                }
            }
            Text {
                y: 180
                width: 90
                height: 16
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                text: page.str(Strings.SPEED, "SPEED")
                color: Skin.colorDisable
                font.family: Skin.fontFamily
                font.pixelSize: Skin.textSize
            }
            Slider {
                id: fireSpeed
                objectName: "fireSpeed"
                x: 100
                y: 181
                onSliderClicked: page.writeFire()
            }
            Row {
                y: 214
                spacing: 4
                Text {
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: Skin.text(Strings.FIRE_TIMES).split("%1")[0]
                    color: Skin.colorEnable
                    font.family: Skin.fontFamily
                    font.pixelSize: Skin.textSize
                }
                ValueInput {
                    id: fireShots
                    objectName: "fireShots"
                    width: 44
                    inputValue: "10"
                    onValueChange: page.writeFire()
                }
                Text {
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: Skin.text(Strings.FIRE_TIMES).split("%1")[1] || ""
                    color: Skin.colorEnable
                    font.family: Skin.fontFamily
                    font.pixelSize: Skin.textSize
                }
            }
        }

        Column {
            visible: page.mainChoice === 6
            spacing: 10
            Repeater {
                model: page.indices(page.gunChoices.length)
                RadioButton {
                    required property int modelData
                    objectName: "gunChoice" + modelData
                    index: modelData
                    width: 200
                    chkStr: page.str(page.gunChoices[modelData][0],
                                     page.gunChoices[modelData][1])
                    isSelect: page.gunChoice === modelData
                    onClicked: i => page.chooseGun(i)
                }
            }
        }
    }

    // The selector last, so that its open list lies above the picture.
    DropdownList {
        id: selector
        objectName: "buttonSelector"
        x: 24
        y: 46
        mdItems: selectorItems
        maxShownItems: 9
        z: isSelect ? 10 : 0
        onListElementClicked: index => page.selectEntry(index)
    }

    Image {
        x: 600
        y: 322
        source: Skin.sourceFram_2btn
        Button_2state {
            id: resetButton
            objectName: "keyResetButton"
            x: 10
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceReset_0
            source1: Skin.sourceReset_1
            hoverText: page.str(Strings.DEFAULT, "DEFAULT")
            captionBounds: page
            onClicked: {
                Backend.protect(800);
                page.resetButton();
            }
        }
        Button_2state {
            id: applyButton
            objectName: "keyApplyButton"
            x: 50
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceApply_0
            source1: Skin.sourceApply_1
            hoverText: page.str(Strings.APPLY, "APPLY")
            captionBounds: page
            // Also the press-gun page's way to send the key matrix.
            function apply() {
                Backend.protect(800);
                page.dropFocus();
                page.apply();
            }
            onClicked: apply()
        }
    }
}
