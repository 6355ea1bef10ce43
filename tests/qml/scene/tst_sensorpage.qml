import QtQuick
import QtTest

// The sensor and lighting pages in the root scene with the stand-in backend: what they read at
// start, what they send and in which order.
Item {
    id: host
    width: 1000
    height: 600

    TestCase {
        id: test
        name: "SensorPages"
        when: windowShown

        property var scene: null
        property var main: null

        // A mouse with sensor type 3, four stages, RGB indicator and a profile of its own.
        function mouse(extra) {
            const a = {
                getSensorType: 3, chkIsLogoLedWork: false, ui_91H_SyncDPI: 4,
                ui_8BH_GetCurrentDPIStage: 3, ui_81H_GetReportRate: 4,
                getCursorSpeed: 7, getVerticalScrollLines: 3, getDoubleClickSpeed: 1,
                ui_91H_GetDPISet: [800, 1600, 3200, 10000, 0, 0, 0, 0],
                ui_90H_GetLED8StageColor: { byArgument: {
                    "0": [], "1": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                   18, 19, 20, 21, 22, 23, 24],
                    "2": [7, 6, 5, 4, 3, 2, 1, 0] } },
                ui_8DH_GetRGBLedEffect: [3, 2, 6]
            };
            for (const k in extra)
                a[k] = extra[k];
            return a;
        }
        function start(answers) {
            ui_View.reset();
            ui_View.answers = answers;
            const component = Qt.createComponent("qrc:/modules/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            scene = createTemporaryObject(component, host);
            main = findChild(scene, "main_X7");
            scene.initUI();
            scene.animation_speed = 10;
            scene.run();
            tryVerify(() => scene.isSettled && main.functionMenu.x === 8, 5000);
        }
        function cleanup() {
            if (scene)
                scene.setProtectUI(0);
        }
        // The page shown in the page area, the calls of its start forgotten.
        function shown(index) {
            main.show(index);
            tryVerify(() => main.isSettled && main.curID === index, 5000);
            const p = main.page(index);
            verify(p);
            ui_View.calls = [];
            return p;
        }
        function sensor() {
            return shown(3);
        }
        function names() {
            return ui_View.calls.map(c => c[0]).filter(n => n !== "setEnabled"
                                                        && n !== "playMedia_Index");
        }

        function test_initShowsTheMouse() {
            start(mouse({}));
            const p = sensor();
            compare(p.sensorType, 3);
            compare(p.dpiMAXStage, 4);
            compare(p.pollingRate.currentIndex, 1, "rate byte 4 is 250 Hz");
            compare([p.cursorSpeed.position, p.scrollSpeed.position,
                     p.doubleClickSpeed.position], [7, 3, 1]);
            compare(p.dpiGroup.valueForIndex, [800, 1600, 3200, 10000, 0, 0, 0, 0]);
            compare(p.dpiGroup.currentIndex, 2);
            compare(p.colorGroup.currentIndex, 2, "the colour group follows the stage");
            compare(p.dpiGroup.menuCounter, 18, "the type-3 menu");
            compare(p.dpiGroup.valueForMenuIndex[17], 10000);
            compare(p.colorGroup.colors()[1], [4, 5, 6]);
            compare(p.colorGroup.paletteIds(), [7, 6, 5, 4, 3, 2, 1, 0]);
        }

        // Four stages: stages 5..8 are hidden in both groups, and the DPI set still carries
        // eight codes with 4 as the count.
        function test_fourStagesHideTheRestAndStillSendEight() {
            start(mouse({}));
            const p = sensor();
            for (let i = 0; i < 8; ++i) {
                compare(p.dpiGroup.buttonItem(i).visible, i < 4, "DPI stage " + i);
                const swatch = findChild(p.colorGroup, "colorSwatch" + i);
                compare(swatch.enabled, i < 4, "colour stage " + i);
                compare(swatch.opacity, i < 4 ? 1 : 0, "colour stage " + i);
            }
            p.dpiGroup.toggleMenu(3, 0);
            p.dpiGroup.pick(p.dpiGroup.valueForMenuIndex.indexOf(10000));
            const sent = ui_View.callsOf("ui_11H_SetDPISet");
            compare(sent.length, 1);
            compare(sent[0][1], 4);
            compare(sent[0][2], [0x07, 0x0F, 0x1F, 0x71, 0x80, 0x80, 0x80, 0x80]);
            compare(sent[0][3], [800, 1600, 3200, 10000, 0, 0, 0, 0]);
        }

        // A stage picked "×" is sent off and stops being current.
        function test_stageTurnedOffLeavesCurrent() {
            start(mouse({}));
            const p = sensor();
            p.dpiGroup.toggleMenu(2, 0);
            p.dpiGroup.pick(0);
            compare(ui_View.callsOf("ui_11H_SetDPISet")[0][2][2], 0x80);
            compare(p.dpiGroup.currentIndex, 1);
            compare(p.colorGroup.currentIndex, 1);
        }

        function test_applyOrder() {
            start(mouse({}));
            const p = sensor();
            p.pollingRate.choose(3);
            p.cursorSpeed.choose(10);
            p.dpiGroup.choose(0);
            ui_View.calls = [];
            p.pageApply();
            compare(names(), ["ui_01H_SetReportRate", "setCursorSpeed", "setVerticalScrollLines",
                              "setDoubleClickSpeed", "ui_0BH_SetCurrentDPIStage"]);
            compare(ui_View.calls.filter(c => c[0] !== "setEnabled"
                                         && c[0] !== "playMedia_Index").map(c => c[1]),
                    [1, 10, 3, 1, 1]);
        }

        // Default: controls from the factory list; DPI set and colours go out at once, the
        // rest waits for Apply. The factory list fits type 0, so on type 3 the stages it sets
        // to 500 and 1500 (no type-3 code) take the nearest type-3 values instead of going out
        // off.
        function test_defaultSendsStagesAndColoursOnly() {
            const factory = [8, 5, 2, 5, 500, 1000, 1500, 2000, 0, 0, 0, 0, 2];
            for (let i = 0; i < 24; ++i)
                factory.push(i < 3 ? 255 : 0);
            factory.push(0, 1, 2, 3, 4, 5, 6, 7);
            start(mouse({ loadDefaultProfile: factory }));
            const p = sensor();
            p.pageReset();
            compare(names().filter(n => n !== "loadDefaultProfile"),
                    ["ui_11H_SetDPISet", "ui_10H_SetLED8StageColor"]);
            const dpi = ui_View.callsOf("ui_11H_SetDPISet")[0];
            compare(dpi[3], [600, 1000, 1600, 2000, 0, 0, 0, 0]);
            compare(dpi[2], [0x05, 0x09, 0x0F, 0x13, 0x80, 0x80, 0x80, 0x80],
                    "no stage shown on is sent off");
            compare(p.pollingRate.currentIndex, 0);
            compare(p.dpiGroup.currentIndex, 1);
            const colors = ui_View.callsOf("ui_10H_SetLED8StageColor")[0];
            compare(colors[1], 1);
            compare(colors[2].slice(0, 6), [255, 255, 255, 0, 0, 0]);
        }

        function test_initTakesSettableValuesOnly() {
            start(mouse({ getSensorType: 1, ui_91H_GetDPISet: [500, 1500, 3500, 7000, 0, 0, 0, 0] }));
            const p = sensor();
            compare(p.dpiGroup.valueForIndex, [500, 1750, 3500, 7000, 0, 0, 0, 0]);
        }

        function test_paletteModeSendsIds() {
            start(mouse({ chkIsLogoLedWork: true }));
            const p = sensor();
            verify(p.colorGroup.isCompat8Color);
            verify(findChild(p.colorGroup, "paletteRow").visible);
            verify(!findChild(p.colorGroup, "indicatorColorBar").visible);
            p.colorGroup.setCurIndex(1);
            mouseClick(findChild(p.colorGroup, "paletteCell" + 7));
            const sent = ui_View.callsOf("ui_10H_SetLED8StageColor");
            compare(sent.length, 1);
            compare(sent[0][1], 2);
            compare(sent[0][2], [7, 7, 5, 4, 3, 2, 1, 0]);
        }

        function test_rgbModeSendsTriples() {
            start(mouse({}));
            const p = sensor();
            p.colorGroup.setCurIndex(0);
            findChild(p.colorGroup, "indicatorColorBar").pickAt(0.0625);
            const sent = ui_View.callsOf("ui_10H_SetLED8StageColor");
            compare(sent.length, 1);
            compare(sent[0][1], 1);
            compare(sent[0][2].length, 24);
            compare(sent[0][2].slice(0, 6), [128, 0, 0, 4, 5, 6]);
            compare(findChild(p.colorGroup, "indicatorR").inputValue, "128");

            // A field left with a new value sends too.
            const g = findChild(p.colorGroup, "indicatorG");
            g.inputValue = "200";
            g.valueChange(g.inputValue);
            compare(ui_View.callsOf("ui_10H_SetLED8StageColor")[1][2].slice(0, 3), [128, 200, 0]);
        }

        // ---- lighting page ----------------------------------------------------------------
        function lighting() {
            return shown(2);
        }
        function test_lightingReadsAndEnablesSliders() {
            start(mouse({}));
            const p = lighting();
            compare(p.effect, 3);
            compare([p.brightnessSlider.position, p.speedSlider.position], [2, 6]);
            const rows = [[0, false, false], [1, false, true], [2, true, false], [3, true, false]];
            for (const [effect, speed, brightness] of rows) {
                mouseClick(findChild(p, "effect" + effect));
                compare(p.effect, effect);
                compare(p.speedSlider.enabled, speed, "speed for effect " + effect);
                compare(p.brightnessSlider.enabled, brightness, "brightness for effect " + effect);
            }
        }
        function test_lightingApplyArithmetic_data() {
            return [
                { tag: "static dark", effect: 1, b: 0, s: 4, o1: 1 },
                { tag: "static bright", effect: 1, b: 7, s: 4, o1: 10 },
                { tag: "breathing slow", effect: 2, b: 7, s: 0, o1: 5 },
                { tag: "breathing fast", effect: 2, b: 7, s: 7, o1: 1 },
                { tag: "neon slow", effect: 3, b: 7, s: 0, o1: 1 },
                { tag: "neon fast", effect: 3, b: 7, s: 7, o1: 30 },
                { tag: "power on", effect: 0, b: 3, s: 4, o1: 3 }
            ];
        }
        function test_lightingApplyArithmetic(data) {
            start(mouse({}));
            const p = lighting();
            p.show(data.effect, data.b, data.s);
            p.pageApply();
            const sent = ui_View.callsOf("ui_0DH_SetRGBLedEffect");
            compare(sent.length, 1);
            compare(sent[0].slice(1, 4), [data.effect, data.o1, 2]);
            compare(sent[0][4], [data.effect, data.b, data.s]);
        }
        function test_lightingDefaultWaitsForApply() {
            start(mouse({}));
            const p = lighting();
            p.pageReset();
            compare(names(), []);
            compare([p.effect, p.brightnessSlider.position, p.speedSlider.position], [2, 7, 7]);
        }

        // The profile menu starts on the profile the mouse is on.
        function test_profileMenuStartsOnTheMouseProfile() {
            start(mouse({ getCurrentProfile: 6 }));
            compare(main.profileMenu.currentIndex, 6);
            compare(ui_View.callsOf("ui_02H_SetCurrentProfile").length, 0);
        }

        // Keyboard: arrows move the rate and the sliders, Enter applies.
        function test_keyboard() {
            start(mouse({}));
            const p = sensor();
            p.pollingRate.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(p.pollingRate.currentIndex, 2);
            p.cursorSpeed.forceActiveFocus();
            keyClick(Qt.Key_Left);
            compare(p.cursorSpeed.position, 6);
            ui_View.calls = [];
            keyClick(Qt.Key_Return);
            compare(ui_View.callsOf("ui_01H_SetReportRate")[0][1], 2);
            compare(ui_View.callsOf("setCursorSpeed")[0][1], 6);

            // Tab walks the controls in reading order.
            p.pollingRate.forceActiveFocus();
            const order = [p.cursorSpeed, p.scrollSpeed, p.doubleClickSpeed, p.dpiGroup,
                           findChild(p.colorGroup, "colorSwatches"),
                           findChild(p.colorGroup, "indicatorColorBar")];
            for (const item of order) {
                keyClick(Qt.Key_Tab);
                verify(item.activeFocus, item.objectName + " is next");
            }
            // Arrows move the current indicator swatch within the four stages.
            findChild(p.colorGroup, "colorSwatches").forceActiveFocus();
            p.colorGroup.setCurIndex(2);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            compare(p.colorGroup.currentIndex, 3);

            // The lighting page: arrows walk the effects, Enter applies.
            const light = shown(2);
            findChild(light, "effectList").forceActiveFocus();
            keyClick(Qt.Key_Up);
            compare(light.effect, 2);
            keyClick(Qt.Key_Return);
            compare(ui_View.callsOf("ui_0DH_SetRGBLedEffect")[0][1], 2);
        }
    }
}
