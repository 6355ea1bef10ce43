import QtQuick
import QtTest

// The press-gun page in the mouse item, with the stand-ins for the backend: what each value
// source sends, the fields it masks and enables, the ranges, the cursor-return limit, the fire
// keys, unreadable gun files and the order of Apply.
Item {
    id: host
    width: 1000
    height: 600

    TestCase {
        id: test
        name: "PressGun"
        when: windowShown

        property var scene: null
        property var main: null
        property var page: null

        // A gun file's 84 values: guns named "G<game>-<i>", y offset 20 + i, times 3.
        function table(game) {
            const out = [];
            for (let i = 0; i < 12; ++i)
                out.push("G" + game + "-" + i, String(i), "0", String(20 + i), "3", "1", "1");
            return out;
        }
        function setData(tables, selections) {
            ui_View.answers = {
                getGundata: { byArgument: tables },
                getSelGundata: { byArgument: selections }
            };
        }
        function open(tables, selections) {
            setData(tables, selections);
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            verify(scene);
            main = findChild(scene, "main_X7");
            scene.initUI();
            scene.animation_speed = 10;
            scene.run();
            tryVerify(() => scene.isSettled && main.functionMenu.x === 8, 5000);
            mouseClick(child("fnButton4"));
            tryCompare(main, "curID", 4);
            tryVerify(() => scene.isSettled);
            page = child("page4");
            tryVerify(() => !page.noticePending);
            main.pageCalled.connect((index, name) => ui_View.record("page" + index + " " + name,
                                                                    []));
        }
        function openStored() {
            open({ "0": table(0), "1": table(1), "2": table(2) },
                 { "0": ["1", "4", "30", "50"], "1": ["2", "7", "100", "20"],
                   "2": ["0", "11", "0", "10"] });
        }
        function init() {
            ui_View.reset();
            ui_Ctl.reset();
        }
        function cleanup() {
            if (scene)
                scene.setProtectUI(0);
        }
        function child(name) {
            const item = findChild(scene, name);
            verify(item, name);
            return item;
        }
        function calls(name) {
            return ui_View.callsOf(name);
        }
        function field(name) {
            return child(name).input;
        }
        // Types into a number field and leaves it with Enter.
        function enter(name, text) {
            const input = field(name);
            input.forceActiveFocus();
            input.selectAll();
            keyClick(Qt.Key_Backspace);
            for (const ch of text)
                keyClick(ch);
            keyClick(Qt.Key_Return);
        }
        function pickList(listName, index) {
            const list = child(listName);
            list.forceActiveFocus();
            list.open();
            tryCompare(list, "slidePhase", "open");
            list.pick(index);
            tryCompare(list, "slidePhase", "closed");
        }
        function pickGun(gun) {
            mouseClick(child("gunPicture"));
            tryVerify(() => child("gunGrid").visible);
            mouseClick(child("gunCell" + gun));
            verify(!child("gunGrid").visible, "the grid closes on a pick");
        }
        function lastPressGun() {
            const c = calls("x7_0CH_SetPressGun");
            verify(c.length > 0, "press gun sent");
            return c[c.length - 1].slice(1).map(Number);
        }

        function test_storedDataAndSlotZeroAreShown() {
            openStored();
            compare(page.gameNo, 1);
            compare(page.gunNo, 4);
            compare(child("gameList").currentIndex, 1);
            compare(field("fireTimeField").text, "30");
            compare(field("firePeriodField").text, "50");
            compare(child("gunName").text, "G1-4");
            compare(field("yOffsetField").text, "24");
            compare(field("timesField").text, "3");
            compare(child("timesRange").text, "(0 - 5 )");
            compare(calls("showWarning"), [], "nothing to tell");
            verify(!page.noticePending);
        }

        // The vertical offset sent: the preset's for the chosen game and gun, the field's only
        // for "User Value"; the field is masked and times locked unless it is chosen.
        function test_valueSources_data() {
            return [
                { tag: "Default Value 1, game 0 gun 1", source: 0, game: 0, gun: 1, y: 8 },
                { tag: "Default Value 2, game 0 gun 1", source: 1, game: 0, gun: 1, y: 10 },
                { tag: "Default Value 1, game 0 gun 9", source: 0, game: 0, gun: 9, y: 40 },
                { tag: "Default Value 2, game 2 gun 6", source: 1, game: 2, gun: 6, y: 5 },
                { tag: "User Value, game 0 gun 1", source: 2, game: 0, gun: 1, y: 33 },
                { tag: "User Value, game 2 gun 6", source: 2, game: 2, gun: 6, y: 33 }
            ];
        }
        function test_valueSources(data) {
            openStored();
            pickList("gameList", data.game);
            pickGun(data.gun);
            pickList("sourceList", data.source);
            const user = data.source === 2;
            compare(field("yOffsetField").echoMode, user ? TextInput.Normal : TextInput.Password);
            compare(child("timesField").enabled, user);
            verify(child("yOffsetField").enabled, "the y offset takes input in every source");
            enter("yOffsetField", "33");
            compare(page.lsMD.get(data.gun).yOffset, 33, "stored in the gun at once");
            mouseClick(child("gunApply"));
            compare(lastPressGun(), [0, data.y, 3, 1, 1, 0]);
        }

        function test_fieldRanges_data() {
            return [
                { tag: "y above", field: "yOffsetField", text: "200", shown: "127" },
                { tag: "times above", field: "timesField", text: "150", shown: "127" },
                { tag: "fire time above", field: "fireTimeField", text: "300", shown: "255" },
                { tag: "fire period above", field: "firePeriodField", text: "101", shown: "100" },
                { tag: "fire period below", field: "firePeriodField", text: "5", shown: "10" },
                // Enter on an empty field takes the lowest value.
                { tag: "fire time empty", field: "fireTimeField", text: "", shown: "0" },
                { tag: "fire period empty", field: "firePeriodField", text: "", shown: "10" }
            ];
        }
        function test_fieldRanges(data) {
            openStored();
            pickList("sourceList", 2);
            // Cursor return off, so times is not held down by the y offset.
            child("cursorBackBox").toggle();
            enter(data.field, data.text);
            compare(field(data.field).text, data.shown);
        }

        function test_cursorReturnLimitsTimes() {
            openStored();
            pickList("sourceList", 2);
            enter("yOffsetField", "20");
            compare(child("timesRange").text, "(0 - 6 )");
            verify(child("timesRange").visible, "shown while cursor return is on");
            enter("timesField", "10");
            compare(field("timesField").text, "6");
            compare(page.lsMD.get(page.gunNo).times, 6);

            // Editing y lowers times too; y 0 limits nothing.
            enter("yOffsetField", "50");
            compare(field("timesField").text, "2");
            compare(child("timesRange").text, "(0 - 2 )");
            enter("yOffsetField", "0");
            compare(child("timesRange").text, "(0 - 127 )");

            // With cursor return off the limit does not apply, and switching it on applies it.
            const box = child("cursorBackBox");
            box.toggle();
            verify(!child("timesRange").visible);
            enter("yOffsetField", "20");
            enter("timesField", "10");
            compare(field("timesField").text, "10");
            box.toggle();
            compare(field("timesField").text, "6");
        }

        function test_fireKeyLoadsItsSlotAndSendsNothing() {
            openStored();
            mouseClick(child("fireKey1"));
            compare(page.selectIndex, 1);
            compare([page.gameNo, page.gunNo, page.fireTime, page.firePeriod], [2, 7, 100, 20]);
            compare(child("gameList").currentIndex, 2);
            compare(field("fireTimeField").text, "100");
            compare(child("gunName").text, "G2-7");
            compare(child("fireKey1").selected, true);
            compare(child("fireKey0").selected, false);
            mouseClick(child("fireKey2"));
            compare([page.gameNo, page.gunNo], [0, 11]);
            for (const slot of ["saveGundata", "saveSelGundata", "ui_12H_SetKeyMatrix",
                                "x7_0CH_SetPressGun", "ui_03H_SetKeyboardoption",
                                "ui_04H_SetButtonSensitivity"])
                compare(calls(slot), [], slot);
            // From the keyboard too.
            child("fireKey0").forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(page.selectIndex, 0);
            compare(page.gunNo, 4);
        }

        function test_applyOrder() {
            openStored();
            mouseClick(child("fireKey1"));
            pickList("sourceList", 2);
            enter("yOffsetField", "9");
            child("gunName").forceActiveFocus();
            child("gunName").selectAll();
            keyClick(Qt.Key_X);
            keyClick(Qt.Key_Return);
            ui_View.calls = [];
            mouseClick(child("gunApply"));
            const watched = ["saveGundata", "saveSelGundata", "page0 pageApply",
                             "x7_0CH_SetPressGun"];
            const order = ui_View.calls.map(c => c[0]).filter(n => watched.includes(n));
            compare(order, ["saveGundata", "saveGundata", "saveGundata", "saveSelGundata",
                            "page0 pageApply", "x7_0CH_SetPressGun"]);
            const saves = calls("saveGundata");
            compare(saves.map(c => Number(c[1])), [0, 1, 2]);
            const game2 = saves[2][2];
            compare(game2.length, 84);
            compare(game2.slice(49, 56).map(String), ["x", "7", "0", "9", "3", "1", "1"]);
            compare(saves[0][2].slice(0, 7).map(String), table(0).slice(0, 7));
            compare(calls("saveSelGundata")[0].slice(1).map(v => Array.isArray(v)
                                                            ? v.map(Number) : Number(v)),
                    [1, [2, 7, 100, 20]]);
            compare(lastPressGun(), [0, 9, 3, 1, 1, 1]);
            verify(calls("setEnabled").length > 0 && !ui_View.enabled, "protected");
        }

        // Missing or damaged files: the built-in tables and records, one notice, no writes.
        function test_unreadableData_data() {
            return [
                { tag: "no files", tables: {}, selections: {} },
                { tag: "short table", tables: { "0": table(0).slice(0, 70), "1": table(1),
                                                "2": table(2) },
                  selections: { "0": ["0", "0", "0", "10"] } },
                { tag: "no selection file", tables: { "0": table(0), "1": table(1),
                                                      "2": table(2) }, selections: {} }
            ];
        }
        function test_unreadableData(data) {
            open(data.tables, data.selections);
            compare(calls("showWarning").length, 1, "told once");
            verify(String(calls("showWarning")[0][1]).length > 10, "with a text");
            if (data.tables["0"] === undefined || data.tables["0"].length < 84) {
                compare(page.gunModels[0].get(0).textX, "VECTOR");
                compare(page.gunModels[0].get(11).textX, "");
                compare(page.gunModels[0].get(1).yOffset, 6);
                compare(page.gunModels[0].get(5).index, 3);
            }
            if (data.selections["0"] === undefined) {
                compare([page.gameNo, page.gunNo, page.fireTime, page.firePeriod], [0, 0, 0, 10]);
                mouseClick(child("fireKey2"));
                compare([page.gameNo, page.gunNo], [0, 2], "slot 2's built-in record");
            }
            for (const slot of ["saveGundata", "saveSelGundata", "x7_0CH_SetPressGun"])
                compare(calls(slot), [], slot + " before Apply");
            // Reading the files again does not tell again.
            page.initUI();
            verify(!page.noticePending);
            compare(calls("showWarning").length, 1);
        }
    }
}
