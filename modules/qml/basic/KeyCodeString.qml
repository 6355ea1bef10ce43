import QtQuick
import ".."

// Names of keyboard usages and mouse buttons as the pages show them and as macro lines store
// them. The names are the program's one key-name table, asked through the key page's object;
// a code or name without an entry gives undefined.
Item {
    id: keyCodeString
    visible: false

    function named(text) {
        return text !== "" ? text : undefined;
    }
    function coded(code) {
        return code > 0 ? code : undefined;
    }
    function keycodeTostr(keycode) {
        const b = Backend.buttons();
        return b ? named(b.keyName(Number(keycode) || 0)) : undefined;
    }
    function strTokeycode(str) {
        const b = Backend.buttons();
        return b ? coded(b.keyUsage(String(str))) : undefined;
    }
    function mousecodeTostr(mousecode) {
        const b = Backend.buttons();
        return b ? named(b.mouseButtonName(Number(mousecode) || 0)) : undefined;
    }
    function strTomousecode(str) {
        const b = Backend.buttons();
        return b ? coded(b.mouseButtonCode(String(str))) : undefined;
    }
}
