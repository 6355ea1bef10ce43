.pragma library

// The key-name tables behind every KeyCodeString: built once per engine, on the first lookup,
// however many key fields and pages ask. A name -> usage table holds its names as Map keys:
// a plain object grows a new hidden class with each of its 127 names.

// Usage (HID keyboard page) -> name. Backslash is 0x31, the usage the key capture and the
// macro encoder use for that key.
function buildKeyNames() {
    const t = {};
    const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (let i = 0; i < letters.length; ++i)
        t[0x04 + i] = letters[i];
    for (let d = 1; d <= 9; ++d)
        t[0x1D + d] = String(d);
    t[0x27] = "0";
    const named = [
        [0x28, "Enter"], [0x29, "Esc"], [0x2A, "Back"], [0x2B, "Tab"], [0x2C, "Space"],
        [0x2D, "- _"], [0x2E, "= +"], [0x2F, "[ {"], [0x30, "] }"], [0x31, "\\ |"],
        [0x33, "; :"], [0x34, "' \""], [0x35, "` ~"], [0x36, ", <"], [0x37, ". >"],
        [0x38, "/ ?"], [0x39, "Caps"],
        [0x46, "Prt"], [0x47, "Scr"], [0x48, "Pau"], [0x49, "Ins"], [0x4A, "Hom"],
        [0x4B, "PgU"], [0x4C, "Del"], [0x4D, "End"], [0x4E, "PgD"],
        [0x4F, "►"], [0x50, "◄"], [0x51, "▼"], [0x52, "▲"],
        [0x53, "Num"], [0x54, "KP /"], [0x55, "KP *"], [0x56, "KP -"], [0x57, "KP +"],
        [0x58, "KP Enter"], [0x5F, "KP 7 "], [0x60, "KP 8"], [0x61, "KP 9"], [0x62, "KP 0"],
        [0x63, "KP ."], [0x64, "Eur 2"], [0x65, "App"], [0x66, "Power"], [0x67, "KP ="],
        [0x85, "Keypad"], [0x87, "Int'l 1"], [0x88, "Intl'2"], [0x89, "Int'l 2"],
        [0x8A, "Int'l 4"], [0x8B, "Int'l 5"], [0x90, "Lang 1"], [0x91, "Lang 2"],
        [0xE0, "L Ctrl"], [0xE1, "L Shift"], [0xE2, "L Alt"], [0xE3, "L Win"],
        [0xE4, "R Ctrl"], [0xE5, "R Shift"], [0xE6, "R Alt"], [0xE7, "R Win"]
    ];
    for (const [code, name] of named)
        t[code] = name;
    for (let f = 1; f <= 12; ++f)
        t[0x39 + f] = "F" + f;
    for (let f = 13; f <= 24; ++f)
        t[0x68 + f - 13] = "F" + f;
    for (let k = 1; k <= 6; ++k)
        t[0x58 + k] = "KP " + k;
    return t;
}

const mouseNames = {
    0xF0: "MS-L",
    0xF1: "MS-R",
    0xF2: "MS-M",
    0xF3: "MS-B4",
    0xF4: "MS-B5"
};

function inverse(table) {
    const out = new Map();
    for (const code in table)
        out.set(table[code], Number(code));
    return out;
}

let keyNames = null;
let keyCodes = null;
let mouseCodes = null;

function keycode2str() {
    if (keyNames === null)
        keyNames = buildKeyNames();
    return keyNames;
}
function str2keycode() {
    if (keyCodes === null)
        keyCodes = inverse(keycode2str());
    return keyCodes;
}
function mousecode2str() {
    return mouseNames;
}
function str2mousecode() {
    if (mouseCodes === null)
        mouseCodes = inverse(mouseNames);
    return mouseCodes;
}

// Own-property lookups only, so names like "constructor" are never mistaken for keys.
function lookup(table, key) {
    if (table instanceof Map)
        return table.get(String(key));
    return Object.getOwnPropertyNames(table).includes(String(key)) ? table[key] : undefined;
}
