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

    readonly property var guns: range(12, g => ({ textX: g < 2 ? "GUN " + g : "", index: g,
                                                  xOffset: 0, yOffset: 5 + g, times: 1,
                                                  isEnable: 1, cursorBack: g % 2 }))
    readonly property var gunList: [].concat(...range(12, g => [g < 2 ? "GUN " + g : "", g, 0,
                                                                5 + g, 1, 1, g % 2]))

    function test_conversions_data() {
        const appList = ["1", "2", "1", "0", "3", "true", "file:/p/w.png", "1"]
                .concat(strings(range(21, i => i * 10)), ["4", "2", "https://example.org/own"]);
        return [
            { tag: "application configuration (32 values)",
              answers: { apConfig: appList },
              read: () => settingsRead(),
              expect: { skin: 2, soundOn: false, animationOn: true, language: 3,
                        customBackground: true, backgroundSource: "file:/p/w.png",
                        largerText: true,
                        textColors: range(7, k => [30 * k, 30 * k + 10, 30 * k + 20]),
                        textColorIndex: 4, brightness: 2,
                        webAddress: "https://example.org/own" },
              write: o => Backend.appSettings().save(o),
              call: "saveApConfig", sent: [appList] },
            { tag: "gun table (84 values)",
              answers: { getGundata: { byArgument: { "1": strings(gunList) } } },
              read: () => Backend.pressGun().table(1),
              expect: guns,
              write: o => Backend.pressGun().saveTable(1, o),
              call: "saveGundata", sent: [1, gunList] },
            { tag: "selected gun of a fire key",
              answers: { getSelGundata: { byArgument: { "2": ["1", "11", "30", "40"] } } },
              read: () => Backend.pressGun().selection(2),
              expect: { game: 1, gun: 11, fireTime: 30, firePeriod: 40 },
              write: o => Backend.pressGun().saveSelection(2, o),
              call: "saveSelGundata", sent: [2, [1, 11, 30, 40]] },
            // Press-gun page
            { tag: "press-gun parameters, flags as 0/1",
              answers: {},
              read: () => ({ xOffset: 2, yOffset: 9, times: 6, enable: true, cursorBack: false,
                             slot: 1 }),
              expect: { xOffset: 2, yOffset: 9, times: 6, enable: true, cursorBack: false, slot: 1 },
              write: o => Backend.pressGun().send(o),
              call: "x7_0CH_SetPressGun", sent: [2, 9, 6, 1, 0, 1] },
            { tag: "warning box",
              answers: {},
              read: () => "gun data",
              expect: "gun data",
              write: o => Backend.warn(o),
              call: "showWarning", sent: ["gun data"] },
            { tag: "no selected-gun file",
              answers: {},
              read: () => Backend.pressGun().selection(0),
              expect: null },
            { tag: "macro lines",
              answers: { loadMacroIni: ["A    [Down]", "A      [Up]", "500   [Delay]"] },
              read: () => Backend.macros().actions("m"),
              expect: [{ value: "A", command: "    [Down]" }, { value: "A", command: "      [Up]" },
                       { value: "500", command: "   [Delay]" }],
              write: o => Backend.macros().save("m", o),
              call: "saveMacroIni", sent: ["m", ["A    [Down]", "A      [Up]", "500   [Delay]"]] },
            // Key and macro pages
            { tag: "macro number and repeat",
              answers: { loadMacroIniConfig: ["3", "500"] },
              read: () => Backend.macros().config("m"),
              expect: { number: 3, repeat: 500 },
              write: o => Backend.macros().setConfig("m", o),
              call: "setMacroIniConfig", sent: ["m", [3, 500]] },
            { tag: "macro number past the mouse's twelve reads as not placed",
              answers: { loadMacroIniConfig: ["12", "1"] },
              read: () => Backend.macros().config("m"),
              expect: { number: -1, repeat: 1 } },
            { tag: "macro names without .bin",
              answers: { getMacroIniNames: ["a.bin", "Macro. 001.bin"] },
              read: () => Backend.macros().names(),
              expect: ["a", "Macro. 001"] }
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
        compare(JSON.stringify(byName(read)), JSON.stringify(byName(data.expect)));
        if (!data.write)
            return;
        ui_View.calls = [];
        data.write(read);
        const calls = ui_View.callsOf(data.call);
        compare(calls.length, 1, data.call);
        // Lists from the files hold strings, the ones sent numbers: compare the texts.
        compare(JSON.stringify(texts(calls[0].slice(1))), JSON.stringify(texts(data.sent)));
    }

    // The lines the macro page writes: a value and a 10-character command field.
    function test_macroLines_data() {
        return [
            { tag: "press", action: Backend.macros().keyAction("L Ctrl", true), line: "L Ctrl    [Down]" },
            { tag: "release", action: Backend.macros().keyAction("; :", false), line: "; :      [Up]" },
            { tag: "delay", action: Backend.macros().delayAction(1234), line: "1234   [Delay]" },
            { tag: "short delay raised", action: Backend.macros().delayAction(3), line: "10   [Delay]" },
            { tag: "long delay capped", action: Backend.macros().delayAction(70000),
              line: "65535   [Delay]" }
        ];
    }
    function test_macroLines(data) {
        compare(data.action.command.length, 10);
        compare(Backend.macros().line(data.action), data.line);
        compare(Backend.macros().isDelay(data.action), data.tag.indexOf("delay") >= 0);
    }

    // The options' object read, its settings by name; null when none is stored.
    function settingsRead() {
        const s = Backend.appSettings();
        if (!s.refresh())
            return null;
        const out = {};
        for (const name in s.builtIn)
            out[name] = s[name];
        return out;
    }
    // Objects with their names in alphabetical order, so objects from C++ and from here
    // compare by their values.
    function byName(v) {
        if (v === null || typeof v !== "object")
            return v;
        if (Array.isArray(v) || typeof v.length === "number")
            return Array.from(v, e => byName(e));
        const out = {};
        for (const name of Object.keys(v).sort())
            out[name] = byName(v[name]);
        return out;
    }

    function test_emptyConfigurationIsNone() {
        compare(settingsRead(), null);
        const s = Backend.appSettings();
        for (const name in s.builtIn)
            compare(JSON.stringify(s[name]), JSON.stringify(s.builtIn[name]), name);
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
