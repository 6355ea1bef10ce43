import QtQuick
import ".."
import "KeyNames.js" as KeyNames

// Names of keyboard usages and mouse buttons as the pages show them and as macro lines store
// them; the same vocabulary as the backend's key-name table.
Item {
    id: keyCodeString
    visible: false

    // The tables (KeyNames.js: keycode2str, str2keycode, mousecode2str, str2mousecode) are
    // shared by every instance and built by the first lookup.
    function keycodeTostr(keycode) {
        return KeyNames.lookup(KeyNames.keycode2str(), keycode);
    }
    function strTokeycode(str) {
        return KeyNames.lookup(KeyNames.str2keycode(), str);
    }
    function mousecodeTostr(mousecode) {
        return KeyNames.lookup(KeyNames.mousecode2str(), mousecode);
    }
    function strTomousecode(str) {
        return KeyNames.lookup(KeyNames.str2mousecode(), str);
    }

    // 1-based position of the lowest set bit among bits 0..7, 0 when none is set.
    function logByte(intByte) {
        const v = (intByte >>> 0) & 0xFF;
        for (let bit = 0; bit < 8; ++bit) {
            if (v & (1 << bit))
                return bit + 1;
        }
        return 0;
    }
}
