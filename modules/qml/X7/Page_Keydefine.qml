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

    // The buttons' assignments by name (Backend.buttons()): the page shows them and hands back
    // what the user chose; the object works out the key matrix. Null without a backend.
    property var buttons: Backend.buttons()
    // The macro library (Backend.macros()): the macro pickers' files and their places on the
    // mouse. Null without a backend.
    property var macros: Backend.macros()

    // Entry k of the button selector is button mapping_for_keyId[k].
    property var mapping_for_keyId: [0, 1, 2, 3, 4, 5, 6, 7, 8]
    // What the menus show (-1: nothing chosen), as places in the lists below.
    property int mainChoice: -1
    property int mouseChoice: -1
    property int mediaChoice: -1
    property int macroMode: 0
    // 0..4 a mouse button (LEFT..FORWARD), 5 the captured key.
    property int fireSource: -1
    property int gunChoice: -1

    // The menus in the page's order: the object's name of each entry and its label.
    readonly property var mainMenu: [["key", Strings.KEYBOARD, "KEYBOARD"],
        ["mouse", Strings.MOUSE, "MOUSE"], ["media", Strings.MEDIA, "MEDIA"],
        ["combo", Strings.COMBO_KEY, "COMBO KEY"], ["macro", Strings.FN_MACRO, "MACRO"],
        ["fire", Strings.FIRE_KEY, "FIRE KEY"], ["gun", Strings.GUN_KEY, "GUN KEY"],
        ["off", Strings.KEY_OFF, "OFF"]]
    readonly property var mouseFunctions: [["left", Strings.LEFT, "LEFT"],
        ["right", Strings.RIGHT, "RIGHT"], ["middle", Strings.MIDDLE, "MIDDLE"],
        ["back", Strings.BACKWARD, "BACKWARD"], ["forward", Strings.FORWARD, "FORWARD"],
        ["triple-click", Strings.TRIPLE_CLICK, "TRIPLE CLICK"], ["+", Strings.DPI_UP, "DPI +"],
        ["-", Strings.DPI_DOWN, "DPI -"], ["switch", Strings.DPI_SWITCH, "DPI SWITCH"],
        ["scroll-up", Strings.SCROLL_UP, "SCROLL UP"],
        ["scroll-down", Strings.SCROLL_DOWN, "SCROLL DOWN"]]
    // The fire key's mouse-button sources, labelled as the first five mouse functions.
    readonly property var fireButtons: ["left", "right", "middle", "back", "forward"]
    readonly property var gunChoices: [["loop", Strings.LOOP_SWITCH, "LOOP SWITCH"],
        ["two", Strings.TWO_GUN_LOOP, "TWO GUN LOOP"],
        ["three", Strings.THREE_GUN_LOOP, "THREE GUN LOOP"],
        // The light switch, the factory's function of the light button.
        ["light", Strings.LED_CONTROL, "LED CONTROL"]]
    readonly property var playModes: [["times", Strings.NORMAL_PLAY, "NORMAL PLAY"],
        ["repeat", Strings.ALWAYS_REPEAT, "ALWAYS REPEAT"],
        ["held", Strings.REPEAT_ON_PRESSED, "REPEAT ON PRESSED"]]
    // The media keys and the modifiers as the object names them (labels by place).
    readonly property var mediaKeys: buttons ? names(buttons.mediaKeys) : []
    readonly property var modifiers: buttons ? names(buttons.modifiers) : []

    function indices(count) {
        return Array.from({ length: count }, (v, i) => i);
    }
    function names(list) {
        return Array.from(list, n => String(n));
    }
    // The place of `name` in a menu of [name, label, english] entries, -1 when absent.
    function placeIn(menu, name) {
        return menu.findIndex(entry => entry[0] === name);
    }
    // A string of the list, or the English text when the list has none for it.
    function str(id, english) {
        const s = Skin.text(id);
        return s !== "" ? s : english;
    }

    // ---- the mouse item's calls ---------------------------------------------------------
    function initUI() {
        buttons = Backend.buttons();
        macros = Backend.macros();
        if (buttons)
            buttons.refresh();
        rebuildSelector(false);
        refreshMacroFiles();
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
        if (buttons)
            buttons.store();
    }
    // ALL RESET: every button back to its default.
    function pageReset() {
        if (buttons)
            buttons.resetAll();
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
        if (b < 0 || !buttons) {
            clearSecondLevel();
            mainChoice = -1;
            return;
        }
        showAssignment(buttons.assignment(b));
    }
    // Gives the chosen button `a` (the object's fields by name) and says so on the log.
    function assign(a) {
        const b = keyModel.curKeyMatrix;
        if (!buttons || b < 0 || !buttons.assign(b, a))
            return;
        console.log("scene key button", b, "code", buttons.codeText(b));
    }
    // The usage a key capture holds for a key word, and back ("" and 0 for none).
    function usage(word) {
        return buttons && word !== "" ? buttons.keyUsage(word) : 0;
    }
    function keyWord(usb) {
        return buttons && usb > 0 ? buttons.keyWord(usb) : "";
    }
    // Tells the log a capture waits for a key (end-to-end tests wait for it before typing).
    function logArmed(capture) {
        if (capture.isArmed)
            console.log("scene key capture armed", capture.objectName);
    }
    function currentKind() {
        return keyModel.curKeyMatrix < 0 || !buttons
                ? "" : buttons.assignment(keyModel.curKeyMatrix).kind;
    }
    function isLeftButton(button) {
        const a = buttons.assignment(button);
        return a.kind === "mouse" && a.mouse === "left";
    }

    // ---- showing an assignment ----------------------------------------------------------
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
    function showAssignment(a) {
        clearSecondLevel();
        switch (a.kind) {
        case "key":
            keyboardInput.setKeycodeUSB(usage(a.key));
            break;
        case "combo":
            comboModifier.setCurIndex(modifiers.indexOf(a.modifier) + 1);
            comboKey1.setKeycodeUSB(usage(a.key));
            comboKey2.setKeycodeUSB(usage(a.key2));
            break;
        case "mouse":
            mouseChoice = placeIn(mouseFunctions, a.mouse);
            break;
        case "media":
            mediaChoice = mediaKeys.indexOf(a.media);
            break;
        case "macro":
            refreshMacroFiles();
            for (let i = 0; i < macroItems.count; ++i) {
                const cfg = macros.config(macroItems.get(i).textX);
                if (cfg && cfg.number + 1 === a.macroSlot) {
                    macroFiles.setCurIndex(i);
                    macroCount.inputValue = String(cfg.repeat);
                    break;
                }
            }
            macroMode = Math.max(0, placeIn(playModes, a.macroMode));
            break;
        case "fire":
            fireSource = a.fireButton !== "" ? fireButtons.indexOf(a.fireButton) : 5;
            if (fireSource === 5)
                fireKeyInput.setKeycodeUSB(usage(a.fireKey));
            fireSpeed.setCurIndex(a.fireSpeed);
            fireShots.inputValue = String(a.fireShots);
            break;
        case "gun":
            gunChoice = placeIn(gunChoices, a.gun);
            break;
        }
        mainChoice = placeIn(mainMenu, a.kind);
    }

    // ---- the left-button guard ----------------------------------------------------------
    // The last button acting as the left button keeps it unless the user confirms.
    function foolProofing() {
        const b = keyModel.curKeyMatrix;
        if (b < 0 || !buttons || !isLeftButton(b))
            return true;
        let lefts = 0;
        for (const button of mapping_for_keyId) {
            if (isLeftButton(button))
                ++lefts;
        }
        if (lefts > 1)
            return true;
        return Backend.confirmLeftButtonChange();
    }
    function revertToLeft() {
        mainChoice = placeIn(mainMenu, "mouse");
        mouseChoice = placeIn(mouseFunctions, "left");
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
        if (currentKind() === "macro") {
            assign({ kind: "off" });
            refreshMacroIndex();
        }
        mainChoice = choice;
        if (mainMenu[choice][0] === "off")
            assign({ kind: "off" });
        // A combination starts without a modifier, and the list says so.
        if (mainMenu[choice][0] === "combo")
            comboModifier.setCurIndex(0);
    }
    function chooseMouse(choice) {
        // Choosing LEFT again takes nothing away from the left button.
        if (mouseFunctions[choice][0] !== "left" && !foolProofing()) {
            revertToLeft();
            return;
        }
        mouseChoice = choice;
        assign({ kind: "mouse", mouse: mouseFunctions[choice][0] });
    }
    function chooseMedia(choice) {
        mediaChoice = choice;
        assign({ kind: "media", media: mediaKeys[choice] });
    }
    function writeCombo() {
        const m = comboModifier.currentIndex;
        assign({ kind: "combo", modifier: m > 0 ? modifiers[m - 1] : "",
                 key: keyWord(comboKey1.keycodeUSB), key2: keyWord(comboKey2.keycodeUSB) });
    }
    function chooseGun(choice) {
        gunChoice = choice;
        assign({ kind: "gun", gun: gunChoices[choice][0] });
    }

    // The numbers 0..11 that buttons holding a macro use (a macro file's number is its slot
    // less one).
    function usedMacroNumbers() {
        return buttons ? Array.from(buttons.usedMacroSlots(), slot => slot - 1) : [];
    }
    // The chosen macro file with the play mode and count: placed on a free number of the
    // mouse when it has none; with all twelve taken the button stays without a function.
    function writeMacro() {
        assign({ kind: "off" });
        const index = macroFiles.currentIndex;
        if (index < 0 || index >= macroItems.count || !buttons || !macros)
            return;
        const name = macroItems.get(index).textX;
        const cfg = macros.config(name);
        if (!cfg)
            return;
        let number = cfg.number;
        if (number < 0) {
            const used = usedMacroNumbers();
            number = -1;
            for (let n = 0; n < buttons.macroSlots; ++n) {
                if (!used.includes(n)) {
                    number = n;
                    break;
                }
            }
            if (number < 0)
                return;
        }
        const count = Math.max(0, Math.min(macros.repeatMax, parseInt(macroCount.inputValue, 10) || 0));
        macros.setConfig(name, { number: number, repeat: count });
        macros.download(number + 1, name);
        assign({ kind: "macro", macroSlot: number + 1, macroMode: playModes[macroMode][0] });
    }
    function chooseMacroMode(mode) {
        macroMode = mode;
        writeMacro();
    }
    function writeFire() {
        const key = fireSource === 5 ? keyWord(fireKeyInput.keycodeUSB) : "";
        if (fireSource < 0 || (fireSource === 5 && key === ""))
            return;
        const shots = Math.max(0, Math.min(255, parseInt(fireShots.inputValue, 10) || 0));
        assign({ kind: "fire", fireButton: fireSource < 5 ? fireButtons[fireSource] : "",
                 fireKey: key, fireSpeed: fireSpeed.position, fireShots: shots });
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
        const names = macros ? Array.from(macros.names()) : [];
        for (const n of names)
            macroItems.append({ textX: n });
        macroFiles.setCurIndex(names.indexOf(keep));
    }
    // Macro files whose number no button uses any more give it back.
    function refreshMacroIndex() {
        const used = usedMacroNumbers();
        for (const name of macros ? macros.names() : []) {
            const cfg = macros.config(name);
            if (cfg && cfg.number >= 0 && !used.includes(cfg.number))
                macros.setConfig(name, { number: -1, repeat: 1 });
        }
    }

    // ---- Reset and Apply ----------------------------------------------------------------
    function dropFocus() {
        macroCount.dropFocus();
        fireShots.dropFocus();
    }
    function resetButton() {
        dropFocus();
        if (keyModel.curKeyMatrix < 0 || !buttons || !foolProofing())
            return;
        if (currentKind() === "macro") {
            assign({ kind: "off" });
            refreshMacroIndex();
        }
        buttons.resetButton(keyModel.curKeyMatrix);
        showSelected();
    }
    function apply() {
        if (buttons)
            buttons.apply();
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

    ListModel {
        id: selectorItems
    }
    ListModel {
        id: macroItems
    }
    // "×" (none), then each modifier as the combo list shows it.
    ListModel {
        id: modifierItems
        Component.onCompleted: {
            append({ textX: "×" });
            for (const n of page.modifiers)
                append({ textX: "KEY【 " + n + " 】" });
        }
    }

    // ---- look ---------------------------------------------------------------------------
    Image {
        anchors.fill: parent
        source: Skin.sourceFnKeydefineBackground
    }
    SkinLabel {
        x: 24
        y: 8
        width: 300
        height: 20
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        text: page.str(Strings.MENU_KEY, "KEY")
        sizeStep: 2
        font.bold: true
    }

    Model_KeyDefine_X7 {
        id: keyModel
        objectName: "keyModel"
        x: 48
        y: 100
    }
    SkinLabel {
        x: 24
        y: 300
        width: 151
        height: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        visible: keyModel.curKeyMatrix >= 0
        text: selector.currentText()
        color: Skin.colorEnable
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
                chkStr: page.str(page.mainMenu[modelData][1], page.mainMenu[modelData][2])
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
                    page.assign({ kind: "key", key: page.keyWord(usbCode) });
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
                    chkStr: page.str(page.mouseFunctions[modelData][1],
                                     page.mouseFunctions[modelData][2])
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
                model: page.indices(page.mediaKeys.length)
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
            SkinLabel {
                x: 160
                y: 40
                height: 23
                verticalAlignment: Text.AlignVCenter
                text: "+"
                color: Skin.colorEnable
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
                        chkStr: page.str(page.playModes[modelData][1],
                                         page.playModes[modelData][2])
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
                maxValue: page.macros ? page.macros.repeatMax : 0
                inputValue: "1"
                onValueEntered: {
                    if (page.macroMode === 0)
                        page.writeMacro();
                }
            }
            SkinLabel {
                x: 228
                y: 38
                width: 90
                height: 20
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                text: page.str(Strings.PLAY_TIMES, "TIMES")
                color: Skin.colorEnable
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
                        chkStr: page.str(page.mouseFunctions[modelData][1],
                                         page.mouseFunctions[modelData][2])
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
            SkinLabel {
                y: 180
                width: 90
                height: 16
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                text: page.str(Strings.SPEED, "SPEED")
                color: Skin.colorDisable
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
                SkinLabel {
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: Skin.text(Strings.FIRE_TIMES).split("%1")[0]
                    color: Skin.colorEnable
                }
                ValueInput {
                    id: fireShots
                    objectName: "fireShots"
                    width: 44
                    inputValue: "10"
                    onValueChange: page.writeFire()
                }
                SkinLabel {
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: Skin.text(Strings.FIRE_TIMES).split("%1")[1] || ""
                    color: Skin.colorEnable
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
                    chkStr: page.str(page.gunChoices[modelData][1],
                                     page.gunChoices[modelData][2])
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
                Backend.sendConfirmed(() => page.apply());
            }
            onClicked: apply()
        }
    }
}
