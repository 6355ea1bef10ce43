import QtQuick
import QtTest
import "qrc:/modules/qml"

// Backend's lists <-> named objects. Each row: what the ui_View stand-in answers, the object
// Backend reads from it, and the call (with its list) Backend makes when given that object back.
TestCase {
    id: test
    name: "Backend"

    function init() {
        ui_View.reset();
    }

    function texts(v) {
        if (v !== null && typeof v === "object")
            return Array.from(v).map(e => texts(e));
        return String(v);
    }
    function range(n, f) {
        const out = [];
        for (let i = 0; i < n; ++i)
            out.push(f(i));
        return out;
    }
    // What the profile files answer: every value as a string.
    function strings(list) {
        return list.map(v => String(v));
    }

    readonly property var stageRgb: range(8, k => [k, 10 * k, 255 - k])
    readonly property var stageRgbList: [].concat(...range(8, k => [k, 10 * k, 255 - k]))
    readonly property var keyList: range(64, i => i % 4 === 0 ? 1 : i)
    readonly property var keys: range(16, b => ({ keyCode0: 1, keyCode1: 4 * b + 1,
                                                  keyCode2: 4 * b + 2, keyCode3: 4 * b + 3 }))
    readonly property var guns: range(12, g => ({ textX: g < 2 ? "GUN " + g : "", index: g,
                                                  xOffset: 0, yOffset: 5 + g, times: 1,
                                                  isEnable: 1, cursorBack: g % 2 }))
    readonly property var gunList: [].concat(...range(12, g => [g < 2 ? "GUN " + g : "", g, 0,
                                                                5 + g, 1, 1, g % 2]))

    function test_conversions_data() {
        const appList = ["1", "2", "1", "0", "3", "true", "file:/p/w.png", "1"]
                .concat(strings(range(21, i => i * 10)), ["4", "2", "https://example.org/own"]);
        const sensorList = [4, 3, 2, 6].concat([500, 1000, 0, 0, 0, 0, 0, 0], [2], stageRgbList,
                                               [0, 1, 2, 3, 4, 5, 6, 7]);
        return [
            { tag: "application configuration (32 values)",
              answers: { apConfig: appList },
              read: () => Backend.loadAppConfig(),
              expect: { version: 1, skin: 2, soundOn: false, animationOn: true, language: 3,
                        customBackground: true, backgroundSource: "file:/p/w.png",
                        largerText: true,
                        textColors: range(7, k => [30 * k, 30 * k + 10, 30 * k + 20]),
                        textColorIndex: 4, brightness: 2,
                        webAddress: "https://example.org/own" },
              write: o => Backend.saveAppConfig(o),
              call: "saveApConfig", sent: [appList] },
            { tag: "sensor defaults, complete factory file (45 values)",
              answers: { loadDefaultProfile: { byArgument: { "3": strings(sensorList) } } },
              read: () => Backend.sensorDefaults(),
              expect: { reportRate: 4, cursorSpeed: 3, scrollLines: 2, doubleClickSpeed: 6,
                        dpi: [500, 1000, 0, 0, 0, 0, 0, 0], stage: 2, stageColors: stageRgb,
                        stageColorIds: [0, 1, 2, 3, 4, 5, 6, 7] } },
            { tag: "sensor defaults, factory file without the sensor keys",
              answers: { loadDefaultProfile: { byArgument: {
                  "3": [2, 5, 2, 5, 2].concat(strings(stageRgbList), strings(range(8, i => 7 - i))) } } },
              read: () => Backend.sensorDefaults(),
              expect: { reportRate: 2, cursorSpeed: 5, scrollLines: 2, doubleClickSpeed: 5,
                        dpi: null, stage: 2, stageColors: stageRgb,
                        stageColorIds: [7, 6, 5, 4, 3, 2, 1, 0] } },
            { tag: "key defaults (64 values) and the key matrix",
              answers: { loadDefaultProfile: { byArgument: { "0": strings(keyList) } } },
              read: () => Backend.keyDefaults(),
              expect: keys,
              write: o => Backend.setKeyMatrix(o),
              call: "ui_12H_SetKeyMatrix", sent: [keyList] },
            { tag: "short key defaults keep the built-in ones",
              answers: { loadDefaultProfile: { byArgument: { "0": strings(range(60, i => i)) } } },
              read: () => Backend.keyDefaults(),
              expect: [] },
            { tag: "one button's key code",
              answers: { getKeydefine: { byArgument: { "5": ["10", "240", "5", "32"] } } },
              read: () => Backend.keyCode(5),
              expect: { keyCode0: 10, keyCode1: 240, keyCode2: 5, keyCode3: 32 } },
            { tag: "DPI set",
              answers: { ui_91H_GetDPISet: strings([500, 1000, 1500, 2000, 0, 0, 0, 0]) },
              read: () => Backend.dpiValues(),
              expect: [500, 1000, 1500, 2000, 0, 0, 0, 0],
              write: o => Backend.setDpiSet(4, [2, 4, 6, 8, 128, 128, 128, 128], o),
              call: "ui_11H_SetDPISet",
              sent: [4, [2, 4, 6, 8, 128, 128, 128, 128], [500, 1000, 1500, 2000, 0, 0, 0, 0]] },
            { tag: "indicator colours (24 values)",
              answers: { ui_90H_GetLED8StageColor: { byArgument: { "1": strings(stageRgbList) } } },
              read: () => Backend.stageColors(1),
              expect: stageRgb,
              write: o => Backend.setStageColors(o),
              call: "ui_10H_SetLED8StageColor", sent: [1, stageRgbList] },
            { tag: "indicator palette numbers (8 values)",
              answers: { ui_90H_GetLED8StageColor: { byArgument: { "2": ["1", "2", "3", "4", "5", "6", "7", "0"] } } },
              read: () => Backend.stageColorIds(),
              expect: [1, 2, 3, 4, 5, 6, 7, 0],
              write: o => Backend.setStageColorIds(o),
              call: "ui_10H_SetLED8StageColor", sent: [2, [1, 2, 3, 4, 5, 6, 7, 0]] },
            { tag: "lighting values",
              answers: { ui_8DH_GetRGBLedEffect: [2, 7, 4] },
              read: () => Backend.lighting(),
              expect: { effect: 2, brightness: 7, speed: 4 },
              write: o => Backend.setLighting(o, 5, 2),
              call: "ui_0DH_SetRGBLedEffect", sent: [2, 5, 2, [2, 7, 4]] },
            { tag: "lighting defaults (colours, then the effect)",
              answers: { loadDefaultProfile: { byArgument: { "2": strings(stageRgbList.concat([3, 6, 1])) } } },
              read: () => Backend.lightingDefaults(),
              expect: { stageColors: stageRgb, lighting: { effect: 3, brightness: 6, speed: 1 } } },
            { tag: "gun table (84 values)",
              answers: { getGundata: { byArgument: { "1": strings(gunList) } } },
              read: () => Backend.gunTable(1),
              expect: guns,
              write: o => Backend.saveGunTable(1, o),
              call: "saveGundata", sent: [1, gunList] },
            { tag: "selected gun of a fire key",
              answers: { getSelGundata: { byArgument: { "2": ["1", "11", "30", "40"] } } },
              read: () => Backend.selectedGun(2),
              expect: { game: 1, gun: 11, fireTime: 30, firePeriod: 40 },
              write: o => Backend.saveSelectedGun(2, o),
              call: "saveSelGundata", sent: [2, [1, 11, 30, 40]] },
            { tag: "no selected-gun file",
              answers: {},
              read: () => Backend.selectedGun(0),
              expect: null },
            { tag: "device configuration",
              answers: { loadDeviceApConfig: ["6"] },
              read: () => Backend.deviceConfig(),
              expect: { colorMaxStage: 6 } },
            { tag: "macro lines",
              answers: { loadMacroIni: ["A    [Down]", "A      [Up]", "500   [Delay]"] },
              read: () => Backend.macroActions("m"),
              expect: [{ value: "A", command: "    [Down]" }, { value: "A", command: "      [Up]" },
                       { value: "500", command: "   [Delay]" }],
              write: o => Backend.saveMacroActions("m", o),
              call: "saveMacroIni", sent: ["m", ["A    [Down]", "A      [Up]", "500   [Delay]"]] }
        ];
    }
    function test_conversions(data) {
        for (const name in data.answers) {
            if (name === "apConfig")
                ui_View.apConfig = data.answers.apConfig;
            else
                ui_View.answers[name] = data.answers[name];
        }
        const read = data.read();
        compare(JSON.stringify(read), JSON.stringify(data.expect));
        if (!data.write)
            return;
        ui_View.calls = [];
        data.write(read);
        const calls = ui_View.callsOf(data.call);
        compare(calls.length, 1, data.call);
        // Lists from the files hold strings, the ones sent numbers: compare the texts.
        compare(JSON.stringify(texts(calls[0].slice(1))), JSON.stringify(texts(data.sent)));
    }

    function test_emptyConfigurationIsNone() {
        compare(Backend.loadAppConfig(), null);
    }

    function test_missingObjectIsToldOnce() {
        ignoreWarning(/scene: no nothing_here published/);
        compare(Backend.present("nothing_here", null), null);
        failOnWarning(/scene: no nothing_here published/);
        compare(Backend.present("nothing_here", null), null);
    }

    function test_busyFollowsProtect() {
        Backend.protect(0);
        verify(Backend.busy);
        compare(ui_View.enabled, false);
        tryCompare(Backend, "busy", false, 1000);
        compare(ui_View.enabled, true);
    }
}
