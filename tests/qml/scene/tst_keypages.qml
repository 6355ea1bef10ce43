import QtQuick
import QtTest
import "qrc:/modules/qml"

// The key page and the macro page in the root scene, with the stand-ins for the backend.
Item {
    id: host
    width: 1000
    height: 600

    TestCase {
        id: test
        name: "KeyPages"
        when: windowShown

        property var scene: null
        property var main: null

        readonly property var leftRightMiddle: [1, 0, 0xF0, 0, 1, 0, 0xF1, 0, 1, 0, 0xF2, 0]

        function init() {
            ui_View.reset();
            ui_Ctl.reset();
        }
        function cleanup() {
            if (scene)
                scene.setProtectUI(0);
        }
        // The scene with the given 16 key codes stored in the profile (4 bytes each).
        function start(bytes, answers) {
            const keyAnswers = {};
            for (let i = 0; i < 16; ++i)
                keyAnswers[String(i)] = bytes.slice(4 * i, 4 * i + 4).map(b => String(b));
            const a = answers || {};
            a.getKeydefine = { byArgument: keyAnswers };
            ui_View.answers = a;
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            verify(scene);
            main = findChild(scene, "main_X7");
            scene.initUI();
        }
        // The page shown in a running scene, to take clicks.
        function showPage(index) {
            scene.animation_speed = 10;
            scene.run();
            tryVerify(() => scene.isSettled && main.functionMenu.x === 8, 5000);
            main.show(index);
            tryVerify(() => main.isSettled && main.curID === index, 5000);
        }
        function matrix(prefix) {
            const out = prefix.slice();
            while (out.length < 64)
                out.push(0);
            return out;
        }
        function keyPage() {
            const page = main.page(0);
            verify(page);
            return page;
        }
        function child(page, name) {
            const item = findChild(page, name);
            verify(item, name);
            return item;
        }
        // The button's entry of the key matrix, as the page's object would send it.
        function code(page, button) {
            return Backend.buttons().codeText(button).split(" ").map(h => parseInt(h, 16));
        }
        function assign(button, a) {
            verify(Backend.buttons().assign(button, a), JSON.stringify(a));
        }
        function select(page, entry) {
            page.selectEntry(entry);
            compare(page.keyModel.curKeyMatrix, page.mapping_for_keyId[entry]);
        }

        // ---- key page ---------------------------------------------------------------------
        // A stored code as the menus show it.
        function test_codeShownInTheMenus_data() {
            return [
                { tag: "key A", code: [0x00, 0, 0x04, 0], main: 0, key: 0x04 },
                { tag: "off", code: [0, 0, 0, 0], main: 7 },
                { tag: "combo L Shift + A B", code: [0x00, 0x02, 0x04, 0x05], main: 3,
                  modifier: 2, keys: [0x04, 0x05] },
                { tag: "combo R Win alone", code: [0x00, 0x80, 0, 0], main: 3, modifier: 8,
                  keys: [0, 0] },
                { tag: "mouse backward", code: [0x01, 0, 0xF3, 0], main: 1, mouse: 3 },
                { tag: "volume up", code: [0x03, 0, 0xE9, 0x00], main: 2, media: 5 },
                { tag: "www favorites", code: [0x03, 0, 0x2A, 0x02], main: 2, media: 17 },
                { tag: "unknown media usage", code: [0x03, 0, 0x99, 0x09], main: 2, media: -1 },
                { tag: "scroll down", code: [0x04, 0, 0x02, 0], main: 1, mouse: 10 },
                { tag: "dpi -", code: [0x07, 0, 0x02, 0], main: 1, mouse: 7 },
                { tag: "triple click", code: [0x0A, 0xF0, 0x21, 0x03], main: 1, mouse: 5 },
                { tag: "fire RIGHT, speed 5 raised to 10, 32 shots",
                  code: [0x0A, 0xF1, 0x05, 0x20], main: 5, fire: 1, speed: 7, shots: "32" },
                { tag: "fire key A slowest", code: [0x0A, 0x04, 0xFF, 0x03], main: 5, fire: 5,
                  fireKey: 0x04, speed: 0, shots: "3" },
                { tag: "fire speed 80", code: [0x0A, 0xF0, 80, 10], main: 5, fire: 0, speed: 5,
                  shots: "10" },
                { tag: "light switch", code: [0x0B, 0, 0, 0], main: 6, gun: 3 },
                { tag: "two gun loop", code: [0x08, 0, 0x01, 0x05], main: 6, gun: 1 },
                { tag: "macro 3 repeat on press", code: [0x09, 0x02, 0x03, 0], main: 4,
                  macroFile: 1, macroMode: 2, count: "7" },
                { tag: "unknown type", code: [0x05, 0, 0x03, 0], main: -1 }
            ];
        }
        function test_codeShownInTheMenus(data) {
            start(matrix(leftRightMiddle.concat(data.code)), {
                getMacroIniNames: ["Macro. 001.bin", "Macro. 002.bin"],
                loadMacroIniConfig: { byArgument: { "Macro. 001": [0, 1],
                                                    "Macro. 002": [2, 7] } }
            });
            const page = keyPage();
            select(page, 3);
            compare(page.mainChoice, data.main, "main menu");
            for (let i = 0; i < 8; ++i)
                compare(child(page, "mainChoice" + i).isSelect, i === data.main);
            if (data.key !== undefined)
                compare(child(page, "keyboardInput").keycodeUSB, data.key);
            if (data.modifier !== undefined) {
                compare(child(page, "comboModifier").currentIndex, data.modifier);
                compare(child(page, "comboKey1").keycodeUSB, data.keys[0]);
                compare(child(page, "comboKey2").keycodeUSB, data.keys[1]);
            }
            compare(page.mouseChoice, data.mouse !== undefined ? data.mouse : -1, "mouse");
            compare(page.mediaChoice, data.media !== undefined ? data.media : -1, "media");
            compare(page.fireSource, data.fire !== undefined ? data.fire : -1, "fire source");
            if (data.fireKey !== undefined)
                compare(child(page, "fireKeyInput").keycodeUSB, data.fireKey);
            if (data.speed !== undefined)
                compare(child(page, "fireSpeed").position, data.speed, "speed position");
            if (data.shots !== undefined)
                compare(child(page, "fireShots").inputValue, data.shots, "shots");
            compare(page.gunChoice, data.gun !== undefined ? data.gun : -1, "gun");
            if (data.macroFile !== undefined) {
                compare(child(page, "macroFiles").currentIndex, data.macroFile);
                compare(page.macroMode, data.macroMode);
                compare(child(page, "macroCount").inputValue, data.count);
            }
        }

        function test_choicesWriteCodesAndApplySendsThem() {
            start(matrix(leftRightMiddle));
            const page = keyPage();
            showPage(0);
            select(page, 3);
            mouseClick(child(page, "mainChoice2"));
            mouseClick(child(page, "mediaChoice12"));
            compare(code(page, 3), [0x03, 0, 0x23, 0x02], "WWW HOME");

            select(page, 4);
            mouseClick(child(page, "mainChoice3"));
            compare(page.mainChoice, 3);
            const combo = child(page, "comboModifier");
            combo.setCurIndex(1);
            page.writeCombo();
            const key1 = child(page, "comboKey1");
            mouseClick(key1);
            verify(key1.isArmed);
            main.relayKey(true, 0x06);
            compare(code(page, 4), [0x00, 0x01, 0x06, 0x00], "L Ctrl + C");

            select(page, 5);
            mouseClick(child(page, "mainChoice5"));
            mouseClick(child(page, "fireSource1"));
            compare(code(page, 5), [0x0A, 0xF1, 10, 10], "fire RIGHT at full speed");
            child(page, "fireSpeed").choose(0);
            compare(code(page, 5), [0x0A, 0xF1, 255, 10]);

            select(page, 6);
            mouseClick(child(page, "mainChoice6"));
            mouseClick(child(page, "gunChoice2"));
            compare(code(page, 6), [0x08, 0, 0x01, 0x06]);

            mouseClick(child(page, "keyApplyButton"));
            const sent = ui_View.callsOf("ui_12H_SetKeyMatrix");
            compare(sent.length, 1);
            const list = Array.prototype.slice.call(sent[0][1]);
            compare(list.length, 64);
            compare(list.slice(0, 12), leftRightMiddle);
            compare(list.slice(12, 28), [0x03, 0, 0x23, 0x02, 0, 1, 6, 0, 0x0A, 0xF1, 255, 10,
                                         0x08, 0, 1, 6]);
            // The press-gun page reaches the same Apply.
            page.resetKeymatrix.apply();
            compare(ui_View.callsOf("ui_12H_SetKeyMatrix").length, 2);
        }

        // The page's menus name what the object knows, in the object's order.
        function test_menusNameTheObjectsChoices() {
            start(matrix(leftRightMiddle));
            const page = keyPage();
            const b = Backend.buttons();
            const firsts = menu => menu.map(entry => entry[0]);
            compare(firsts(page.mainMenu), Array.from(b.kinds));
            compare(firsts(page.mouseFunctions), Array.from(b.mouseFunctions));
            compare(firsts(page.gunChoices), Array.from(b.gunFunctions));
            compare(firsts(page.playModes), Array.from(b.macroModes));
            compare(page.fireButtons, Array.from(b.fireButtons));
        }

        // The picture marks every button the selector offers, each at a place of its own.
        function test_everyButtonIsMarked() {
            start(matrix(leftRightMiddle));
            const page = keyPage();
            showPage(0);
            const mark = child(page, "buttonMark");
            const picture = page.keyModel;
            const places = [];
            for (let entry = 0; entry < page.mapping_for_keyId.length; ++entry) {
                select(page, entry);
                verify(mark.visible, "entry " + entry + " is marked");
                const c = mark.mapToItem(picture, mark.width / 2, mark.height / 2);
                verify(c.x >= 0 && c.x <= picture.width && c.y >= 0 && c.y <= picture.height,
                       "entry " + entry + " is marked on the picture: " + c.x + "," + c.y);
                const place = Math.round(c.x) + "," + Math.round(c.y);
                verify(!places.includes(place), "entry " + entry + " has a place of its own");
                places.push(place);
            }
        }

        // The light button's factory function is a choice of the gun menu: shown chosen, and
        // choosing it gives the function back.
        function test_lightSwitchIsAChoice() {
            start(matrix(leftRightMiddle.concat([1, 0, 0xF4, 0, 1, 0, 0xF3, 0, 7, 0, 3, 0,
                                                 0x0B, 0, 0, 0])));
            const page = keyPage();
            showPage(0);
            select(page, 6);
            compare(page.mainChoice, 6);
            verify(child(page, "gunChoice3").isSelect, "the light switch is shown chosen");
            mouseClick(child(page, "gunChoice0"));
            compare(code(page, 6), [0x08, 0, 1, 4]);
            verify(!child(page, "gunChoice3").isSelect);
            mouseClick(child(page, "gunChoice3"));
            compare(code(page, 6), [0x0B, 0, 0, 0]);
            verify(child(page, "gunChoice3").isSelect);
        }

        // The modifier and macro pickers show what the button does; only an empty choice shows
        // the options label.
        function test_pickersShowTheChoice() {
            start(matrix(leftRightMiddle), {
                getMacroIniNames: ["Macro. 001.bin"],
                loadMacroIniConfig: { byArgument: { "Macro. 001": [-1, 1] } }
            });
            const options = "【 " + Skin.text(Strings.OPTIONS) + " 】";
            const page = keyPage();
            showPage(0);
            select(page, 3);
            const modifier = child(page, "comboModifier");
            mouseClick(child(page, "mainChoice3"));
            compare(modifier.currentText(), "×", "a new combination has no modifier");
            const key1 = child(page, "comboKey1");
            mouseClick(key1);
            main.relayKey(true, 0x06);
            compare(code(page, 3), [0, 0, 0x06, 0]);
            compare(modifier.currentText(), "×");

            const files = child(page, "macroFiles");
            mouseClick(child(page, "mainChoice4"));
            compare(files.currentText(), options, "no macro chosen yet");
            files.requestToUpdateList();
            files.setCurIndex(0);
            files.listElementClicked(0);
            compare(code(page, 3), [0x09, 0, 1, 0]);
            compare(files.currentText(), "Macro. 001");
            ui_View.answers.loadMacroIniConfig = { byArgument: { "Macro. 001": [0, 1] } };
            select(page, 4);
            select(page, 3);
            compare(files.currentText(), "Macro. 001", "shown again from the button");
        }

        function test_thirteenthMacroLeavesTheButtonWithoutFunction() {
            // Buttons 0..2 and 4..12 hold macros 1..12; entry 3 is button 3.
            const bytes = [];
            const names = [];
            const configs = {};
            let n = 0;
            for (let b = 0; b < 16; ++b) {
                if (b === 3 || b > 12) {
                    bytes.push(1, 0, b === 3 ? 0xF1 : 0xF0, 0);
                } else {
                    ++n;
                    bytes.push(0x09, 0, n, 0);
                    const name = "Macro. " + String(n).padStart(3, "0");
                    names.push(name + ".bin");
                    configs[name] = [n - 1, 1];
                }
            }
            names.push("Macro. 013.bin");
            configs["Macro. 013"] = [-1, 1];
            start(bytes, { getMacroIniNames: names, loadMacroIniConfig: { byArgument: configs } });
            const page = keyPage();
            select(page, 3);
            page.chooseMain(4);
            const files = child(page, "macroFiles");
            files.requestToUpdateList();
            compare(files.mdItems.count, 13);
            files.setCurIndex(12);
            files.listElementClicked(12);
            compare(code(page, 3), [0, 0, 0, 0]);
            compare(ui_View.callsOf("ui_13H_SetMacroKey").length, 0, "nothing sent");
            compare(ui_View.callsOf("setMacroIniConfig").length, 0, "nothing stored");

            // With button 12 given another function, number 11 is free again.
            ui_View.calls = [];
            assign(12, { kind: "key", key: "A" });
            files.setCurIndex(12);
            files.listElementClicked(12);
            compare(code(page, 3), [0x09, 0, 12, 0]);
            const stored = ui_View.callsOf("setMacroIniConfig");
            compare(stored.length, 1);
            compare(stored[0][1], "Macro. 013");
            compare(Array.prototype.slice.call(stored[0][2]), [11, 1]);
            const sent = ui_View.callsOf("ui_13H_SetMacroKey");
            compare(sent.length, 1);
            compare(sent[0][1], 12);
            compare(sent[0][2], "Macro. 013");
        }

        function test_leftButtonGuard() {
            start(matrix(leftRightMiddle));
            const page = keyPage();
            showPage(0);
            select(page, 0);
            compare(page.mouseChoice, 0);

            // Cancel: the menus go back to MOUSE / LEFT and the code stays.
            ui_View.leftButtonAnswer = false;
            mouseClick(child(page, "mainChoice0"));
            compare(ui_View.callsOf("getMsgAns_FoolProofing").length, 1);
            compare(page.mainChoice, 1);
            compare(page.mouseChoice, 0);
            compare(code(page, 0), [1, 0, 0xF0, 0]);
            mouseClick(child(page, "mouseChoice1"));
            compare(page.mouseChoice, 0);
            compare(code(page, 0), [1, 0, 0xF0, 0]);
            page.resetButton();
            compare(code(page, 0), [1, 0, 0xF0, 0]);
            compare(ui_View.callsOf("getMsgAns_FoolProofing").length, 3);

            // Another button acting as the left one: no question.
            assign(8, { kind: "mouse", mouse: "left" });
            mouseClick(child(page, "mouseChoice1"));
            compare(code(page, 0), [1, 0, 0xF1, 0]);
            compare(ui_View.callsOf("getMsgAns_FoolProofing").length, 3);

            // OK gives the function away.
            assign(8, { kind: "key", key: "A" });
            assign(0, { kind: "mouse", mouse: "left" });
            page.showSelected();
            ui_View.leftButtonAnswer = true;
            mouseClick(child(page, "mainChoice7"));
            compare(code(page, 0), [0, 0, 0, 0]);
        }

        function test_resetAndAllReset() {
            const defaults = matrix([1, 0, 0xF0, 0, 1, 0, 0xF1, 0, 1, 0, 0xF2, 0, 0, 0, 0x2C, 0]);
            start(matrix([1, 0, 0xF0, 0, 1, 0, 0xF1, 0, 1, 0, 0xF2, 0, 0x03, 0, 0xE2, 0]), {
                loadDefaultProfile: { byArgument: { "0": defaults.map(v => String(v)) } }
            });
            const page = keyPage();
            showPage(0);
            select(page, 3);
            compare(page.mainChoice, 2);
            mouseClick(child(page, "keyResetButton"));
            compare(code(page, 3), [0, 0, 0x2C, 0]);
            compare(page.mainChoice, 0);
            // Reset holds the window for 800 ms, as Apply does.
            verify(scene.isBusy);
            compare(Backend.protectTimer.interval, 800);
            assign(4, { kind: "media", media: "Mute" });
            main.resetAll();
            compare(code(page, 4), [0, 0, 0, 0]);
        }

        // ---- macro page -------------------------------------------------------------------
        function macroPage(lines) {
            start(matrix(leftRightMiddle), {
                getMacroIniNames: ["Macro. 001.bin", "Macro. 002.bin"],
                loadMacroIni: { byArgument: { "Macro. 001": lines || [] } }
            });
            const page = main.page(1);
            verify(page);
            page.selectFile(0);
            return page;
        }
        function lines(page) {
            const out = [];
            const items = page.actionList.mdItems;
            for (let i = 0; i < items.count; ++i)
                out.push(items.get(i).textX + items.get(i).command);
            return out;
        }
        function lastSaved() {
            const saves = ui_View.callsOf("saveMacroIni");
            verify(saves.length > 0, "saved");
            const last = saves[saves.length - 1];
            compare(last[1], "Macro. 001");
            return Array.prototype.slice.call(last[2]);
        }

        function test_recordingGivesTenCharacterCommandFields() {
            const page = macroPage(["Z    [Down]"]);
            page.startRecording();
            compare(page.actionList.mdItems.count, 0, "recording starts afresh");
            page.detectKeyboard(true, 0x04);
            page.detectKeyboard(true, 0x32);    // no name: ignored
            page.detectKeyboard(false, 0x04);
            page.detectKeyboard(true, 0x31);
            compare(ui_View.callsOf("saveMacroIni").length, 0, "saved when stopped");
            page.stopRecording();
            compare(lastSaved(), ["A    [Down]", "A      [Up]", "\\ |    [Down]"]);
            for (const l of lastSaved())
                verify(/^( {4}\[Down\]| {6}\[Up\]| {3}\[Delay\])$/.test(l.slice(-10)), l);
        }

        function test_recordingKeepsTheRealTime() {
            const page = macroPage();
            compare(page.keepTime.isSelect, false, "off by default");
            page.keepTime.toggle();
            page.startRecording();
            page.detectKeyboard(true, 0xE0, 1000);
            page.detectKeyboard(true, 0x06, 1130);
            page.detectKeyboard(false, 0x06, 1131);
            page.detectKeyboard(false, 0xE0, 1131);
            page.stopRecording();
            compare(lastSaved(), ["L Ctrl    [Down]", "130   [Delay]", "C    [Down]",
                                  "10   [Delay]", "C      [Up]", "10   [Delay]",
                                  "L Ctrl      [Up]"]);
        }

        function test_cutPastesOnceCopyRepeatedly() {
            const page = macroPage(["A    [Down]", "A      [Up]", "50   [Delay]"]);
            const list = page.actionList;
            list.setCurIndex(2);
            page.cutAction();
            compare(lastSaved(), ["A    [Down]", "A      [Up]"]);
            list.setCurIndex(0);
            page.pasteAction();
            compare(lastSaved(), ["50   [Delay]", "A    [Down]", "A      [Up]"]);
            const saves = ui_View.callsOf("saveMacroIni").length;
            page.pasteAction();
            compare(ui_View.callsOf("saveMacroIni").length, saves, "Cut pastes once");
            verify(!child(page, "actionPaste").enabled);

            list.setCurIndex(2);
            page.copyAction();
            list.setCurIndex(-1);
            page.pasteAction();
            page.pasteAction();
            compare(lastSaved(), ["50   [Delay]", "A    [Down]", "A      [Up]", "A      [Up]",
                                  "A      [Up]"]);
            verify(child(page, "actionPaste").enabled);
        }

        function test_addLinesBeforeTheSelectedOne() {
            const page = macroPage(["A    [Down]", "A      [Up]"]);
            const key = child(page, "macroKeyInput");
            key.arm(0);
            main.relayKey(true, 0x2C);
            compare(key.keycodeUSB, 0x2C);
            page.actionList.setCurIndex(1);
            page.addKey();
            compare(lastSaved(), ["A    [Down]", "Space    [Down]", "Space      [Up]",
                                  "A      [Up]"]);
            page.actionList.setCurIndex(-1);
            child(page, "macroMouseList").setCurIndex(4);
            page.addMouse();
            child(page, "macroDelayInput").inputValue = "3";
            page.addDelay();
            compare(lastSaved().slice(4), ["MS-B5    [Down]", "MS-B5      [Up]", "10   [Delay]"]);
        }

        // Armed from the keyboard, the field lets the arming key's own capture go by and takes
        // the next key.
        function test_keyboardArmingSkipsItsOwnKey_data() {
            return [{ tag: "Space", key: Qt.Key_Space, modifiers: Qt.NoModifier, usage: 0x2C },
                    { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier, usage: 0x28 },
                    { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier,
                      usage: 0x58 }];
        }
        function test_keyboardArmingSkipsItsOwnKey(data) {
            const page = macroPage([]);
            const key = child(page, "macroKeyInput");
            key.forceActiveFocus();
            keyPress(data.key, data.modifiers);
            verify(key.isArmed);
            main.relayKey(true, data.usage);
            main.relayKey(false, data.usage);
            verify(key.isArmed, "the arming key is not the key captured");
            keyRelease(data.key, data.modifiers);
            main.relayKey(true, 0x04);
            verify(!key.isArmed);
            compare(key.keycodeUSB, 0x04);
        }

        function test_editDelayAndMoveLines() {
            const page = macroPage(["A    [Down]", "500   [Delay]", "A      [Up]"]);
            const list = page.actionList;
            showPage(1);
            // A double click on a key line does nothing; on a delay line it edits the value.
            mouseDoubleClickSequence(list, 30, 10);
            compare(list.editingIndex, -1);
            mouseDoubleClickSequence(list, 30, 30);
            compare(list.editingIndex, 1);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_7);
            keyClick(Qt.Key_5);
            keyClick(Qt.Key_Return);
            compare(lastSaved(), ["A    [Down]", "75   [Delay]", "A      [Up]"]);
            // Not a number: the old value stays and nothing is saved.
            const saves = ui_View.callsOf("saveMacroIni").length;
            page.editDelay(1);
            list.finishEdit(1, "x");
            compare(list.mdItems.get(1).textX, "75");
            compare(ui_View.callsOf("saveMacroIni").length, saves);

            list.setCurIndex(1);
            list.forceActiveFocus();
            keyClick(Qt.Key_Up, Qt.AltModifier);
            compare(lastSaved(), ["75   [Delay]", "A    [Down]", "A      [Up]"]);
            compare(list.currentIndex, 0);
            keyClick(Qt.Key_Up, Qt.AltModifier);
            keyClick(Qt.Key_Down, Qt.AltModifier);
            keyClick(Qt.Key_Down, Qt.AltModifier);
            compare(lastSaved(), ["A    [Down]", "A      [Up]", "75   [Delay]"]);
        }

        function test_fileContextMenu() {
            const page = macroPage();
            showPage(1);
            const menu = child(page, "macroFileMenu");
            mouseClick(page.fileList, 30, 30, Qt.RightButton);
            verify(menu.visible);
            compare(page.fileList.currentIndex, 1, "the file clicked is chosen");
            mouseClick(child(page, "macroFileMenu0"));
            verify(!menu.visible);
            compare(ui_View.callsOf("saveMacroIniToFile")[0][1], "Macro. 002");

            mouseClick(page.fileList, 30, 10, Qt.RightButton);
            verify(menu.visible);
            mouseClick(page, 700, 380);
            verify(!menu.visible, "a click beside it closes it");
            compare(ui_View.callsOf("saveMacroIniToFile").length, 1);

            mouseClick(page.fileList, 30, 10, Qt.RightButton);
            mouseClick(child(page, "macroFileMenu1"));
            compare(page.fileList.editingIndex, 0, "RENAME edits the name in place");
            keyClick(Qt.Key_Escape);
            compare(page.fileList.editingIndex, -1);
            compare(ui_View.callsOf("renameMacroIniFile").length, 0);
        }

        function test_fileOperationsAndRefusedRename() {
            const page = macroPage();
            ui_View.answers.createMacroIni = "Macro. 003";
            page.addFile();
            compare(page.fileList.mdItems.count, 3);
            compare(page.fileList.currentIndex, 2);

            ui_View.answers.loadMacroIniFromFile = "Macro. 001";
            page.importFile();
            compare(page.fileList.currentIndex, 0);
            compare(page.fileList.mdItems.count, 3);

            page.fileList.setCurIndex(1);
            page.deleteFile();
            compare(ui_View.callsOf("deleteMacroIni")[0][1], "Macro. 002");
            compare(page.fileList.mdItems.count, 2);

            ui_View.answers.renameMacroIniFile = false;
            page.fileList.editFileName(0);
            page.fileList.finishEdit(0, "../evil");
            compare(ui_View.callsOf("renameMacroIniFile")[0][2], "../evil");
            compare(page.fileList.mdItems.get(0).textX, "Macro. 001", "the old name stays");
            verify(child(page, "macroMessage").text.indexOf("../evil") >= 0, "refusal shown");

            ui_View.answers.renameMacroIniFile = true;
            page.fileList.editFileName(0);
            page.fileList.finishEdit(0, "Combo");
            compare(page.fileList.mdItems.get(0).textX, "Combo");
        }
    }
}
