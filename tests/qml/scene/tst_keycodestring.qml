import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

TestCase {
    name: "KeyCodeString"

    KeyCodeString {
        id: keys
    }

    // The names come from the program's table through the key page's object.
    function test_everyNameLeadsBackToItsKey() {
        const seen = new Set();
        for (let code = 1; code < 0x100; ++code) {
            const name = keys.keycodeTostr(code);
            if (name === undefined)
                continue;
            verify(!seen.has(name), name + " names one key");
            seen.add(name);
            compare(keys.strTokeycode(name), code, name);
        }
        compare(seen.size, 127);
    }

    function test_names_data() {
        return [
            { tag: "letter A", code: 0x04, name: "A" },
            { tag: "letter Z", code: 0x1D, name: "Z" },
            { tag: "digit 1", code: 0x1E, name: "1" },
            { tag: "digit 0", code: 0x27, name: "0" },
            { tag: "backslash has the usage the capture reports", code: 0x31, name: "\\ |" },
            { tag: "quote", code: 0x34, name: "' \"" },
            { tag: "grave", code: 0x35, name: "` ~" },
            { tag: "F12", code: 0x45, name: "F12" },
            { tag: "right arrow", code: 0x4F, name: "►" },
            { tag: "KP 6", code: 0x5E, name: "KP 6" },
            { tag: "KP 7 keeps its trailing space", code: 0x5F, name: "KP 7 " },
            { tag: "F13", code: 0x68, name: "F13" },
            { tag: "F24", code: 0x73, name: "F24" },
            { tag: "Intl'2", code: 0x88, name: "Intl'2" },
            { tag: "R Win", code: 0xE7, name: "R Win" }
        ];
    }
    function test_names(data) {
        compare(keys.keycodeTostr(data.code), data.name);
        compare(keys.strTokeycode(data.name), data.code);
    }

    function test_unknown_data() {
        return [
            { tag: "0x32 (no key of its own)", code: 0x32 },
            { tag: "0x00", code: 0 },
            { tag: "0x74", code: 0x74 },
            { tag: "0xF0 is a mouse button, not a key", code: 0xF0 },
            { tag: "negative", code: -1 }
        ];
    }
    function test_unknown(data) {
        compare(keys.keycodeTostr(data.code), undefined);
    }

    function test_unknownNames() {
        compare(keys.strTokeycode("KP 7"), undefined, "only \"KP 7 \" maps to 0x5F");
        compare(keys.strTokeycode("a"), undefined);
        compare(keys.strTokeycode("constructor"), undefined);
        compare(keys.strTokeycode(""), undefined);
    }

    function test_mouseButtons() {
        const names = ["MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"];
        for (let i = 0; i < names.length; ++i) {
            compare(keys.mousecodeTostr(0xF0 + i), names[i]);
            compare(keys.strTomousecode(names[i]), 0xF0 + i);
        }
        compare(keys.mousecodeTostr(0xF5), undefined);
        compare(keys.strTomousecode("A"), undefined);
    }
}
