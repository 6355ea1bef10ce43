import QtQuick
import QtTest
import "qrc:/modules/qml"
import "qrc:/modules/qml/X7/Pages.js" as Pages

// The mouse item in the root scene, with the stand-ins for the backend: the function menu, the
// page area's pages built on first use, the profile menu and the lower bar reaching the pages.
Item {
    id: host
    width: 1000
    height: 600

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: test
        name: "MainX7"
        when: windowShown

        property var scene: null
        property var main: null
        property var pageCalls: []

        function init() {
            ui_View.reset();
            ui_Ctl.reset();
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            verify(scene);
            main = child("main_X7");
            pageCalls = [];
            main.pageCalled.connect((index, name) => test.pageCalls.push(index + " " + name));
            scene.initUI();
            // After initUI, which takes the stored (here the default) animation time.
            scene.animation_speed = 10;
            scene.run();
            tryVerify(() => scene.isSettled && main.functionMenu.x === 8, 5000);
        }
        function cleanup() {
            // The protection of ALL SAVE / ALL RESET lives in a singleton shared by the tests.
            if (scene)
                scene.setProtectUI(0);
        }
        function child(name) {
            const item = findChild(scene, name);
            verify(item, name);
            return item;
        }
        function built() {
            const out = [];
            for (let i = 0; i < 5; ++i) {
                if (main.isBuilt(i))
                    out.push(i);
            }
            return out;
        }
        function clickFn(index) {
            mouseClick(child("fnButton" + index));
        }
        function waitShown(index) {
            tryCompare(main, "curID", index);
            tryVerify(() => scene.isSettled);
            compare(main.pageArea.contentX, index < 0 ? -2 * main.pageArea.width : 0);
        }

        function test_pagesAreBuiltOnFirstUse() {
            compare(built(), [], "no page is built at start-up");
            for (let i = 0; i < 5; ++i)
                compare(findChild(scene, "page" + i), null, "page" + i);
            compare(main.curID, -1);

            clickFn(3);
            waitShown(3);
            compare(built(), [3], "only the page shown");
            const sensor = child("page3");
            verify(sensor.visible);
            compare(sensor.main_X7, main, "the page knows the mouse item");
            compare(pageCalls, ["3 initUI"]);

            // A page built through page() (one page using another) is initialised once and
            // stays hidden.
            const keys = main.page(0);
            compare(keys.objectName, "page0");
            compare(main.page(0), keys, "built once");
            verify(!keys.visible);
            compare(pageCalls, ["3 initUI", "0 initUI"]);
            compare(main.page(5), null);
            compare(main.page(-1), null);
        }

        // Each row of the page registry is a function button with its label, and a page of the
        // base type that the button shows.
        function test_everyRegisteredPageHasItsButtonAndBuilds() {
            compare(findChild(scene, "fnButton" + Pages.count), null, "no button beyond the rows");
            for (let i = 0; i < Pages.count; ++i) {
                const row = Pages.pages[i];
                compare(child("fnLabel" + i).text, Skin.text(row.label), row.name);
                clickFn(i);
                waitShown(i);
                const page = child("page" + i);
                verify(page.visible, row.name);
                compare(page.main_X7, main, row.name);
                compare(typeof page.pageStore, "function", row.name);
            }
        }

        function test_aPageBuiltLateTakesTheLanguage() {
            scene.translateStrings("031000");
            pageCalls = [];
            main.page(2);
            compare(pageCalls, ["2 initUI", "2 translateStrings"]);
            compare(calls("getProductLayoutStrings_X7")[0][1], "031000");
        }

        function test_functionMenuTogglesThePageArea() {
            clickFn(1);
            waitShown(1);
            compare(child("functionMenu").currentIndex, 1);
            clickFn(1);
            waitShown(-1);
            compare(child("functionMenu").currentIndex, -1);
            verify(!child("page1").visible, "hidden page");
            clickFn(1);
            waitShown(1);
            verify(child("page1").visible);
            clickFn(4);
            waitShown(4);
            verify(!child("page1").visible);
            verify(child("page4").visible);
            verify(calls("playMedia_Index").filter(c => c[1] === 2).length >= 4, "switch sound");
        }

        function test_functionMenuFromTheKeyboard() {
            child("fnButton0").forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(child("fnButton1").activeFocus);
            keyClick(Qt.Key_Space);
            waitShown(1);
            keyClick(Qt.Key_Return);
            waitShown(-1);
        }

        function test_profileSwitchRefreshesBuiltPages() {
            main.page(2);
            clickFn(3);
            waitShown(3);
            pageCalls = [];
            mouseClick(child("profileButton2"));
            compare(calls("ui_02H_SetCurrentProfile"), [["ui_02H_SetCurrentProfile", 2]]);
            compare(main.profileMenu.currentIndex, 2);
            compare(pageCalls, ["2 initUI", "3 initUI"], "pages built so far, nothing built");

            main.page(0);
            pageCalls = [];
            mouseClick(child("profileButton2"));
            compare(calls("ui_02H_SetCurrentProfile").length, 1, "the current one: no switch");
            compare(pageCalls, []);
            mouseClick(child("profileButton9"));
            compare(calls("ui_02H_SetCurrentProfile")[1], ["ui_02H_SetCurrentProfile", 9]);
            compare(pageCalls, ["0 initUI", "2 initUI", "3 initUI"]);
        }

        function test_contextMenu_data() {
            return [
                { tag: "LOAD current", profile: 0, action: "load", slot: "loadProfile", refresh: true },
                { tag: "LOAD other", profile: 5, action: "load", slot: "loadProfile", refresh: false },
                { tag: "SAVE current", profile: 0, action: "save", slot: "saveProfile", refresh: false },
                { tag: "RESET current", profile: 0, action: "reset", slot: "resetProfile", refresh: true },
                { tag: "RESET other", profile: 3, action: "reset", slot: "resetProfile", refresh: false },
                { tag: "CANCEL", profile: 0, action: "cancel", slot: "", refresh: false }
            ];
        }
        function test_contextMenu(data) {
            main.page(3);
            pageCalls = [];
            mouseClick(child("profileButton" + data.profile), 10, 10, Qt.RightButton);
            const menu = child("profileContextMenu");
            verify(menu.visible);
            tryVerify(() => scene.isSettled);
            mouseClick(child("profileMenu_" + data.action));
            tryVerify(() => !menu.visible);
            for (const slot of ["loadProfile", "saveProfile", "resetProfile"])
                compare(calls(slot), slot === data.slot ? [[slot, data.profile]] : [], slot);
            compare(calls("ui_02H_SetCurrentProfile"), [], "the menu never switches");
            compare(pageCalls, data.refresh ? ["3 initUI"] : []);
        }

        function test_contextMenuFromTheKeyboard() {
            main.page(2);
            pageCalls = [];
            const button = child("profileButton0");
            button.forceActiveFocus();
            keyClick(Qt.Key_F10, Qt.ShiftModifier);
            const menu = child("profileContextMenu");
            verify(menu.visible);
            verify(child("profileMenu_load").activeFocus);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !menu.visible);
            verify(button.activeFocus, "focus back on the profile");

            keyClick(Qt.Key_Menu);
            verify(menu.visible);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            verify(child("profileMenu_reset").activeFocus);
            keyClick(Qt.Key_Return);
            tryVerify(() => !menu.visible);
            compare(calls("resetProfile"), [["resetProfile", 0]]);
            compare(pageCalls, ["2 initUI"]);

            keyClick(Qt.Key_Tab);
            verify(child("profileButton1").activeFocus, "Tab walks the profiles");
            keyClick(Qt.Key_Space);
            compare(calls("ui_02H_SetCurrentProfile"), [["ui_02H_SetCurrentProfile", 1]]);
        }

        // Opening the settings panel closes a profile's context menu left open by the mouse.
        function test_settingsPanelClosesTheContextMenu() {
            mouseClick(child("profileButton3"), 10, 10, Qt.RightButton);
            const menu = child("profileContextMenu");
            verify(menu.visible);
            main.isGlobalSettingSelect = true;
            tryVerify(() => !menu.visible);
            main.isGlobalSettingSelect = false;
            compare(calls("ui_02H_SetCurrentProfile"), []);
        }

        // The context menu closes as menus do: on Escape however it was opened, and on a press
        // anywhere outside it, which then does nothing else.
        function test_contextMenuClosesOnEscapeAndOutside() {
            clickFn(3);
            waitShown(3);
            const menu = child("profileContextMenu");
            mouseClick(child("profileButton3"), 10, 10, Qt.RightButton);
            verify(menu.visible);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !menu.visible);

            mouseClick(child("profileButton3"), 10, 10, Qt.RightButton);
            verify(menu.visible);
            tryVerify(() => scene.isSettled);
            mouseClick(child("fnButton0"));
            tryVerify(() => !menu.visible);
            compare(main.curID, 3, "the press that closed the menu opened no page");

            mouseClick(child("profileButton3"), 10, 10, Qt.RightButton);
            verify(menu.visible);
            mouseClick(scene, 600, 300);
            tryVerify(() => !menu.visible);
            compare(calls("ui_02H_SetCurrentProfile"), []);
            for (const slot of ["loadProfile", "saveProfile", "resetProfile"])
                compare(calls(slot), [], slot);
        }

        // A profile keeps the keyboard focus only until the mouse presses elsewhere: Enter then
        // acts on the pressed control, never on the profile left behind.
        function test_enterActsOnlyOnTheFocusedControl() {
            clickFn(3);
            waitShown(3);
            const profile = child("profileButton5");
            profile.forceActiveFocus();
            verify(profile.activeFocus);
            const apply = child("sensorApplyButton");
            mouseClick(apply);
            tryVerify(() => !profile.activeFocus, 1000, "the press took the focus off the profile");
            keyClick(Qt.Key_Return);
            compare(main.profileMenu.currentIndex, 0);
            compare(calls("ui_02H_SetCurrentProfile"), []);

            // A press where nothing takes the focus just takes it away.
            profile.forceActiveFocus();
            mouseClick(scene, 600, 580);
            tryVerify(() => !profile.activeFocus, 1000);
            keyClick(Qt.Key_Space);
            compare(calls("ui_02H_SetCurrentProfile"), []);
        }

        function test_profileMenuIsOffOnTheMacroPage() {
            verify(main.profileMenu.enabled);
            clickFn(1);
            waitShown(1);
            verify(!main.profileMenu.enabled);
            mouseClick(child("profileButton4"));
            compare(calls("ui_02H_SetCurrentProfile"), []);
        }

        function test_lowerBarReachesEveryPage_data() {
            // ALL SAVE: every page keeps what it shows in the profile, then the whole profile
            // goes to the mouse in one operation.
            return [
                { tag: "ALL SAVE", button: "allSaveButton", call: "pageStore",
                  order: [0, 1, 2, 3, 4] },
                { tag: "ALL RESET", button: "allResetButton", call: "pageReset",
                  order: [0, 1, 2, 3, 4] }
            ];
        }
        function test_lowerBarReachesEveryPage(data) {
            main.page(3);
            pageCalls = [];
            mouseClick(child(data.button));
            compare(built(), [0, 1, 2, 3, 4]);
            compare(pageCalls.filter(c => c.endsWith(data.call)),
                    data.order.map(i => i + " " + data.call));
            compare(calls("applyProfile").length, data.call === "pageStore" ? 1 : 0);
        }

        // ALL RESET asks once, naming the profile; Cancel leaves every page as it is.
        function test_allResetAsksFirst_data() {
            return [{ tag: "OK", answer: true, resets: 5 }, { tag: "Cancel", answer: false, resets: 0 }];
        }
        function test_allResetAsksFirst(data) {
            ui_View.askAnswer = data.answer;
            pageCalls = [];
            mouseClick(child("allResetButton"));
            const asked = calls("ask");
            compare(asked.length, 1);
            verify(String(asked[0][2]).indexOf("PROFILE 1") >= 0, asked[0][2]);
            compare(pageCalls.filter(c => c.endsWith("pageReset")).length, data.resets);
        }

        function calls(name) {
            return ui_View.callsOf(name);
        }
    }
}
