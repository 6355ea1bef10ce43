import QtQuick
import QtTest
import "qrc:/modules/qml/basic/ColorMath.js" as ColorMath

// The root scene with stand-ins for ui_View and ui_Ctl.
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
        name: "Shell"
        when: windowShown

        property var scene: null

        function init() {
            ui_View.reset();
            ui_Ctl.reset();
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            verify(scene);
        }
        function child(name) {
            const item = findChild(scene, name);
            verify(item, name);
            return item;
        }
        // Opens the settings panel at once: its controls are built then.
        function showControls() {
            scene.animation_speed = 10;
            scene.isGlobalSettingSelect = true;
        }
        // Shows the scene and opens the settings panel, with fast animations.
        function openPanel() {
            scene.initUI();
            scene.run();
            scene.animation_speed = 10;
            scene.isGlobalSettingSelect = true;
            tryCompare(child("globalSettingPanel"), "contentX", 0);
        }
        function calls(name) {
            return ui_View.callsOf(name);
        }
        function names() {
            return ui_View.calls.map(c => c[0]);
        }
        function colorIs(actual, r, g, b, a) {
            fuzzyCompare(actual.r, r / 255, 0.002, "red");
            fuzzyCompare(actual.g, g / 255, 0.002, "green");
            fuzzyCompare(actual.b, b / 255, 0.002, "blue");
            fuzzyCompare(actual.a, a, 0.003, "alpha");
        }

        // A configuration as the backend answers it: every value a string.
        function storedConfig() {
            const cfg = ["1", "2", "1", "1", "1", "true", "file:/pictures/wall.png", "1"];
            const colors = [[10, 20, 30], [40, 50, 60], [70, 80, 90], [100, 110, 120],
                            [130, 140, 150], [160, 170, 180], [190, 200, 210]];
            for (const c of colors)
                cfg.push(String(c[0]), String(c[1]), String(c[2]));
            cfg.push("3", "0", "https://example.org/own");
            return cfg;
        }

        function test_emptyConfigurationKeepsEveryDefault_data() {
            return [{ tag: "skins offered", skinShow: true }, { tag: "one skin", skinShow: false }];
        }
        function test_emptyConfigurationKeepsEveryDefault(data) {
            ui_View.skinShow = data.skinShow;
            scene.initUI();
            compare(scene.skin_No, 1);
            compare(scene.animation_speed, 800);
            compare(scene.globalSetting_size, 11);
            verify(Qt.colorEqual(scene.globalSetting_color, "#FF00FFFF"));
            compare(scene.globalSetting_fontFamily, "Arial");
            compare(scene.isCustomBackground, false);
            compare(scene.language, 0);
            compare(scene.globalSetting_stringList[114], "ALL SAVE");
            compare(child("page_Globalsetting").isSkinShow, data.skinShow);
            compare(calls("setEnableAudio").length, 0, "sound left as it is");
            compare(calls("getGlobalStrings").length, 0, "no language loaded");
        }

        function test_storedConfigurationIsShownAndSavedBack() {
            ui_View.apConfig = storedConfig();
            ui_View.languages = { "ENGLISH": "031000", "CHINESE (Simp)": "025044" };
            scene.initUI();
            compare(scene.skin_No, 2);
            compare(calls("setEnableAudio")[0][1], false);
            compare(scene.animation_speed, 10);
            compare(calls("getGlobalStrings")[0][1], "031000",
                    "index 1 in name order is ENGLISH");
            compare(scene.language, 1);
            compare(scene.isCustomBackground, true);
            compare(scene.sourceCustomBackground, "file:/pictures/wall.png");
            compare(scene.globalSetting_size, 12);
            colorIs(scene.globalSetting_color, 100, 110, 120, 45 / 255);
            compare(scene.globalSetting_url, "https://example.org/own");
            showControls();
            compare(child("valueInputR").inputValue, "100");
            compare(child("skinList").currentIndex, 1);
            compare(child("soundList").currentIndex, 1);
            compare(child("languageList").currentIndex, 1);
            compare(child("brightnessSlider").position, 0);

            child("page_Globalsetting").apply();
            const saved = ui_View.saved;
            compare(saved.length, 32);
            compare(saved[0], 1, "version");
            compare(saved.map(String), storedConfig());
        }

        function test_damagedConfigurationKeepsDefaultsForBadValues() {
            const cfg = storedConfig();
            cfg[1] = "9";          // no such skin
            cfg[7] = "large";      // not a number
            cfg[10] = "300";       // colour out of range
            cfg[29] = "-1";
            cfg[30] = "8";
            scene.initUI();        // defaults first
            ui_View.apConfig = cfg.slice(0, 12);  // short list
            scene.initUI();
            compare(scene.skin_No, 1);
            compare(scene.globalSetting_size, 11);
            colorIs(scene.globalSetting_color, 10, 20, 255, 1);
            compare(scene.globalSetting_url, "https://example.org/x7");
        }

        function test_brightnessToAlpha_data() {
            return [
                { tag: "position 0", position: 0, alpha: 45 / 255 },
                { tag: "position 3", position: 3, alpha: 135 / 255 },
                { tag: "position 7", position: 7, alpha: 1 }
            ];
        }
        function test_brightnessToAlpha(data) {
            compare(ColorMath.brightnessValue(data.position), data.alpha * 255);
            openPanel();
            const slider = child("brightnessSlider");
            mouseClick(slider, data.position === 0 ? 0 : Math.ceil(data.position * 133 / 7) - 1, 5);
            compare(slider.position, data.position);
            colorIs(scene.globalSetting_color, 0, 255, 255, data.alpha);
        }

        function test_colourBarBands_data() {
            return [
                { tag: "start", f: 0, rgb: [0, 0, 0] },
                { tag: "band 0", f: 0.0625, rgb: [128, 0, 0] },
                { tag: "band 1 start", f: 0.125, rgb: [255, 0, 0] },
                { tag: "band 1", f: 0.1875, rgb: [255, 128, 0] },
                { tag: "band 2", f: 0.3125, rgb: [127, 255, 0] },
                { tag: "band 3", f: 0.4375, rgb: [0, 255, 128] },
                { tag: "band 4", f: 0.5625, rgb: [0, 127, 255] },
                { tag: "band 5", f: 0.6875, rgb: [128, 0, 255] },
                { tag: "band 6", f: 0.8125, rgb: [255, 128, 255] },
                { tag: "band 7", f: 0.9375, rgb: [127, 127, 127] },
                { tag: "end", f: 1, rgb: [0, 0, 0] }
            ];
        }
        function test_colourBarBands(data) {
            compare(ColorMath.bandColor(data.f), data.rgb);
        }

        function test_colourBarPickSetsFieldsAndSwatch() {
            openPanel();
            const page = child("page_Globalsetting");
            page.chooseColor(2);
            const bar = child("colorBar");
            // The gradient is inset 5 pixels in the palette frame.
            mouseClick(bar, 5 + 0.1875 * (bar.width - 10), 12);
            const c = page.colors[2];
            verify(c[0] === 255 && c[1] > 100 && c[1] < 160 && c[2] === 0, String(c));
            compare(child("valueInputR").inputValue, "255");
            compare(child("valueInputG").inputValue, String(c[1]));
            colorIs(scene.globalSetting_color, 255, c[1], 0, 1);
            compare(page.colors[0], [0, 255, 255], "other swatches untouched");
        }

        function test_valueFieldsSetTheChosenSwatch() {
            scene.initUI();
            showControls();
            const page = child("page_Globalsetting");
            page.chooseColor(4);
            const blue = child("valueInputB");
            blue.input.forceActiveFocus();
            blue.inputValue = "17";
            test.forceActiveFocus();
            compare(page.colors[4], [200, 170, 17]);
            colorIs(scene.globalSetting_color, 200, 170, 17, 1);
        }

        function test_setProtectUI() {
            scene.setProtectUI(0);
            verify(scene.isBusy, "the indicator shows");
            compare(ui_View.enabled, false);
            tryCompare(scene, "isBusy", false, 500, "unblocks without a wait of its own");
            compare(ui_View.enabled, true);

            scene.setProtectUI(800);
            verify(scene.isBusy);
            tryCompare(scene, "isBusy", false, 5000);
            compare(ui_View.enabled, true);
            compare(calls("setEnabled").map(c => c[1]), [false, true, false, true]);
        }

        function test_startAnimation() {
            scene.animation_speed = 10;
            verify(!scene.isSettled, "hidden");
            scene.run();
            compare(calls("playMedia_Index")[0][1], 1);
            verify(scene.visible);
            verify(!scene.isSettled, "animating");
            tryCompare(child("logo"), "y", 4);
            tryVerify(() => findChild(scene, "settingsButton").parent.y === 0, 5000,
                      "upper menu in place");
            tryCompare(scene, "isSettled", true, 5000);
        }

        // Settled means every control is where the layout puts it and takes a click.
        function test_settledOnlyWhenNothingSlidesOrBlocks() {
            scene.initUI();
            scene.run();
            scene.animation_speed = 400;
            tryCompare(scene, "isSettled", true, 10000);
            compare(child("settingsButton").parent.y, 0);
            const menuDown = child("allSaveButton").parent.parent;
            compare(menuDown.y, 600 - menuDown.height);

            const panel = child("globalSettingPanel");
            scene.isGlobalSettingSelect = true;
            verify(!scene.isSettled, "panel opening");
            tryCompare(scene, "isSettled", true, 5000);
            compare(panel.contentX, 0);
            scene.isGlobalSettingSelect = false;
            verify(!scene.isSettled, "panel closing");
            tryCompare(scene, "isSettled", true, 5000);
            verify(!panel.visible);

            scene.setProtectUI(0);
            verify(!scene.isSettled, "protected");
            tryCompare(scene, "isSettled", true, 5000);
        }

        function test_settingsButtonTwiceLeavesPanelClosed() {
            scene.animation_speed = 400;
            scene.initUI();
            scene.run();
            scene.animation_speed = 400;
            const panel = child("globalSettingPanel");
            const button = child("settingsButton");
            button.activate();
            verify(scene.isGlobalSettingSelect);
            verify(panel.visible);
            button.activate();
            compare(scene.isGlobalSettingSelect, false);
            compare(panel.contentX, 0, "the opening was completed first");
            tryCompare(panel, "visible", false, 5000);
            compare(panel.contentX, panel.width);
            compare(calls("playMedia_Index").filter(c => c[1] === 2).length, 2);
        }

        function test_panelDisablesTheRest() {
            scene.initUI();
            child("settingsButton").activate();
            const save = child("allSaveButton");
            verify(!save.parent.parent.enabled);
            tryCompare(save.parent.parent, "opacity", 0.2, 5000);
            child("page_Globalsetting").apply();
            compare(scene.isGlobalSettingSelect, false, "Apply closes the panel");
            verify(save.parent.parent.enabled);
        }

        function test_languageSwitchRelabelsEverything() {
            const german = Array(169).fill("");
            german[0] = "DejaVu Serif";
            german[27] = "TON";
            german[31] = "AN";
            german[32] = "AUS";
            german[39] = "DESIGN 1";
            german[114] = "ALLES SPEICHERN";
            ui_View.languages = { "ENGLISH": "031000", "GERMAN": "042000" };
            ui_View.strings = { "042000": german };
            scene.initUI();
            showControls();
            const list = child("languageList");
            list.setCurIndex(1);
            list.listElementClicked(1);
            compare(scene.language, 1);
            compare(scene.globalSetting_fontFamily, "DejaVu Serif");
            compare(scene.globalSetting_stringList[114], "ALLES SPEICHERN");
            compare(child("soundList").currentText(), "AN", "list models re-labelled");
            compare(child("skinList").currentText(), "DESIGN 1");
            compare(calls("getProductLayoutStrings_X7")[0][1], "042000");

            ui_View.strings = {};
            list.listElementClicked(0);  // a missing file answers [""]
            compare(scene.globalSetting_stringList[114], "ALLES SPEICHERN",
                    "a missing language file keeps the current texts");
        }

        function test_soundChoice() {
            scene.initUI();
            const page = child("page_Globalsetting");
            page.chooseSound(false);
            page.chooseSound(true);
            compare(names().filter(n => n !== "loadApConfig" && n !== "chkLanguages"
                                   && n !== "getIsSkinShow" && n !== "getCurrentProfile"),
                    ["setEnableAudio", "clearAllMedia", "setEnableAudio", "playMedia_Index"]);
            compare(calls("setEnableAudio").map(c => c[1]), [false, true]);
            compare(calls("playMedia_Index")[0][1], 0);
        }

        function test_resetReloadsAndPlays() {
            scene.initUI();
            ui_View.reset();
            child("page_Globalsetting").reset();
            const order = names();
            compare(order.slice(0, 4), ["setEnableAudio", "clearAllMedia", "resetApconfig",
                                        "loadApConfig"]);
            compare(order[order.length - 1], "playMedia_Index");
            compare(calls("playMedia_Index")[0][1], 0);
        }

        function test_backgroundSwitch() {
            scene.initUI();
            const page = child("page_Globalsetting");
            page.toggleBackground();
            compare(scene.isCustomBackground, false, "cancelled dialog leaves it off");
            ui_View.customFilePath = "/home/user/wall.png";
            page.toggleBackground();
            compare(scene.isCustomBackground, true);
            compare(scene.sourceCustomBackground, "file:/home/user/wall.png");
            page.toggleBackground();
            compare(scene.isCustomBackground, false);
            compare(scene.sourceCustomBackground, "");
            compare(calls("getCustomFilePath").length, 2);
        }

        function test_dragMovesTheWindow() {
            scene.run();
            const emptied = createTemporaryObject(spyComponent, test,
                                                  { target: scene, signalName: "emptyAreaPressed" });
            mousePress(scene, 500, 300);
            compare(emptied.count, 1);
            mouseMove(scene, 530, 290);
            mouseRelease(scene, 530, 290);
            compare(ui_Ctl.calls[0], ["onXChanged", 30]);
            compare(ui_Ctl.calls[1], ["onYChanged", -10]);
        }

        function test_exitAnimationEndsWithMinimize() {
            scene.animation_speed = 10;
            scene.run();
            scene.exit();
            tryVerify(() => ui_Ctl.calls.some(c => c[0] === "onMinimize"), 5000);
            compare(scene.height, 0);
        }

        function test_escapeClosesWithoutKeepingThePreview() {
            ui_View.apConfig = storedConfig();
            scene.initUI();
            openPanel();
            const page = child("page_Globalsetting");
            child("skinList").listElementClicked(0);
            scene.skin_No = 1;
            page.setTextLarger(false);
            page.chooseColor(0);
            compare(scene.skin_No, 1);
            compare(scene.globalSetting_size, 11);
            page.forceActiveFocus();
            keyClick(Qt.Key_Escape);
            compare(scene.isGlobalSettingSelect, false);
            compare(scene.skin_No, 2, "the skin shown before the panel opened");
            compare(scene.globalSetting_size, 12);
            colorIs(scene.globalSetting_color, 100, 110, 120, 45 / 255);
            compare(calls("saveApConfig").length, 0, "nothing stored");
        }

        // Options and GAME PROFILES close as every panel does: Escape, a press outside, the gear.
        // Closing without ✓ puts back the kept language, so the screen shows what the next
        // start shows; the gear always opens Options again, never GAME PROFILES.
        function test_panelsCloseLikeEveryPanel_data() {
            const rows = [];
            for (const panel of ["options", "game profiles"])
                for (const how of ["escape", "outside", "gear"])
                    rows.push({ tag: panel + " " + how, panel: panel, how: how });
            return rows;
        }
        function test_panelsCloseLikeEveryPanel(data) {
            const german = Array(183).fill("");
            german[0] = "DejaVu Sans";
            german[114] = "ALLES SPEICHERN";
            const english = german.slice();
            english[114] = "ALL SAVE";
            ui_View.languages = { "ENGLISH": "031000", "GERMAN": "042000" };
            ui_View.strings = { "031000": english, "042000": german };
            openPanel();
            tryVerify(() => scene.isSettled, 5000);
            const page = child("page_Globalsetting");
            child("languageList").listElementClicked(1);
            compare(scene.globalSetting_stringList[114], "ALLES SPEICHERN", "previewed");
            if (data.panel === "game profiles") {
                page.showRules();
                verify(page.rulesShown);
            }
            if (data.how === "escape") {
                keyClick(Qt.Key_Escape);
            } else if (data.how === "outside") {
                mouseClick(scene, 500, 300);
            } else {
                child("settingsButton").activate();
            }
            if (data.panel === "game profiles" && data.how === "escape") {
                // Escape leaves GAME PROFILES for Options, which a second Escape closes.
                verify(!page.rulesShown);
                verify(scene.isGlobalSettingSelect);
                keyClick(Qt.Key_Escape);
            }
            compare(scene.isGlobalSettingSelect, false);
            verify(!page.rulesShown);
            compare(scene.globalSetting_stringList[114], "ALL SAVE", "the kept language again");
            compare(calls("saveApConfig").length, 0, "nothing kept without ✓");
            tryVerify(() => scene.isSettled, 5000);
            child("settingsButton").activate();
            verify(scene.isGlobalSettingSelect);
            verify(!page.rulesShown, "the gear opens Options");
        }

        // The panel's controls are not built while the window opens; when they are (at the
        // latest as the panel opens) they show the state the page took meanwhile.
        function test_controlsAreBuiltOnFirstOpening() {
            ui_View.apConfig = storedConfig();
            scene.initUI();
            scene.run();
            const page = child("page_Globalsetting");
            verify(!findChild(scene, "valueInputR"), "not built before the panel opens");
            page.chooseSound(true);
            page.chooseColor(6);
            showControls();
            compare(child("soundList").currentIndex, 0);
            compare(child("valueInputR").inputValue, "190");
            compare(child("valueInputB").inputValue, "210");
        }

        // How many sets of the settings panel's controls the page holds.
        function controlSets(page) {
            let sets = 0;
            for (let i = 0; i < page.children.length; ++i)
                if (typeof page.children[i].sync === "function")
                    ++sets;
            return sets;
        }
        // A window nobody opens the panel in never makes its controls; once the pointer reaches
        // the options button they are made in the background, the scene is settled only when
        // they are, and the panel opens on them.
        function test_controlsAreMadeOnTheWayToTheButton() {
            scene.initUI();
            scene.animation_speed = 10;
            scene.run();
            const page = child("page_Globalsetting");
            tryCompare(scene, "isSettled", true, 5000);
            verify(page.controls === null, "not made while nobody goes near the panel");
            mouseMove(child("settingsButton"));
            tryCompare(scene, "isSettled", true, 5000);
            verify(page.controls !== null, "made before the panel opens");
            const made = page.controls;
            showControls();
            compare(page.controls, made);
            compare(controlSets(page), 1);
        }
        // Opening the panel while the controls are still being made finishes them at once, and
        // the making under way adds no second set.
        function test_openingWhileTheControlsAreMade() {
            scene.initUI();
            const page = child("page_Globalsetting");
            page.prebuild();
            verify(page.building);
            page.build();
            verify(page.controls !== null);
            tryVerify(() => !page.building, 5000);
            compare(controlSets(page), 1);
        }

        function test_keyEventsAreRelayed() {
            const relayed = createTemporaryObject(spyComponent, test,
                                                  { target: scene, signalName: "msg_KB" });
            scene.detectKeyboard(true, 0x31);
            scene.detectMouse(true, 1, 10, 20);
            compare(relayed.count, 1);
            compare(Array.from(relayed.signalArguments[0]), [true, 0x31]);
        }
    }
}
