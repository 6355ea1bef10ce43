.pragma library

// What the sensor page knows about the four sensors the X7 is built with: the stage values a
// fresh profile shows, the DPI values each sensor's menu offers, and the stage code the
// device takes for each of those values. Plain data and arithmetic, so the page stays wiring.

// Sensor type as reported by the mouse: 0 ANDS3050, 1 ANDS3320, 2 ANDS5050, 3 ANDS3325.
const sensorNames = ["ANDS3050", "ANDS3320", "ANDS5050", "ANDS3325"];

const stageCountMax = 8;

// A stage code with this bit set turns the stage off.
const stageOff = 0x80;

// Per sensor: the eight stage values of a fresh profile (0 = off), the menu (0 first, shown
// as "×") and the codes the device takes. A code is a step count in bits 0..5 with bit 6
// doubling the step; the step is 250 DPI for types 0 and 1, 125 for type 2, and type 3 counts
// (steps + 1) x 100. Only the listed pairs are used, so a value missing here cannot be set.
const sensors = [
    {
        stageDefaults: [500, 1000, 1500, 2000, 0, 0, 0, 0],
        menu: [0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000, 3500, 4000],
        codes: { 250: 0x01, 500: 0x02, 750: 0x03, 1000: 0x04, 1250: 0x05, 1500: 0x06,
                 1750: 0x07, 2000: 0x08, 2500: 0x45, 3000: 0x46, 3500: 0x47, 4000: 0x48 }
    },
    {
        stageDefaults: [1000, 2500, 3500, 7000, 0, 0, 0, 0],
        menu: [0, 500, 1000, 1750, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000],
        codes: { 500: 0x02, 1000: 0x04, 1750: 0x07, 2000: 0x08, 2500: 0x0A, 3000: 0x0C,
                 3500: 0x0E, 4000: 0x48, 5000: 0x4A, 6000: 0x4C, 7000: 0x4E }
    },
    {
        stageDefaults: [500, 1000, 1500, 2500, 0, 0, 0, 0],
        menu: [0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 2750],
        codes: { 250: 0x02, 500: 0x04, 750: 0x06, 1000: 0x08, 1250: 0x0A, 1500: 0x46,
                 1750: 0x47, 2000: 0x48, 2500: 0x4A, 2750: 0x4B }
    },
    {
        stageDefaults: [1000, 2000, 4000, 8000, 0, 0, 0, 0],
        menu: [0, 600, 800, 1000, 1200, 1600, 2000, 2400, 2800, 3200, 3600, 4000, 4500, 5000,
               6000, 7000, 8000, 10000],
        codes: { 600: 0x05, 800: 0x07, 1000: 0x09, 1200: 0x0B, 1600: 0x0F, 2000: 0x13,
                 2400: 0x17, 2800: 0x1B, 3200: 0x1F, 3600: 0x23, 4000: 0x27, 4500: 0x2C,
                 5000: 0x31, 6000: 0x5D, 7000: 0x62, 8000: 0x67, 10000: 0x71 }
    }
];

// An unknown sensor offers nothing and every stage is off.
const unknownSensor = { stageDefaults: [0, 0, 0, 0, 0, 0, 0, 0], menu: [], codes: {} };

function sensor(sensorType) {
    const t = Number(sensorType);
    return Number.isInteger(t) && t >= 0 && t < sensors.length ? sensors[t] : unknownSensor;
}

function isKnownSensor(sensorType) {
    return sensor(sensorType) !== unknownSensor;
}

// The stage values a fresh profile shows (`valueForIndex`), a new array.
function stageDefaults(sensorType) {
    return sensor(sensorType).stageDefaults.slice();
}

// How many menu cells the stage menu offers (`menuCounter`).
function menuCounter(sensorType) {
    return sensor(sensorType).menu.length;
}

// The stage menu's values (`valueForMenuIndex`), a new array.
function menuValues(sensorType) {
    return sensor(sensorType).menu.slice();
}

// The device's stage code for a DPI value; 0x80 (stage off) for 0 and for every value the
// sensor has no code for.
function dpiValueToDpiSet(sensorType, dpi) {
    const codes = sensor(sensorType).codes;
    const key = Number(dpi);
    return Object.prototype.hasOwnProperty.call(codes, key) ? codes[key] : stageOff;
}

function canSet(sensorType, dpi) {
    return dpiValueToDpiSet(sensorType, dpi) !== stageOff;
}

// The value a stage shows for a stored value: 0 stays off, a value the sensor can set stays
// as it is, and any other (a profile from another mouse, a factory list that fits another
// sensor) becomes the nearest value it can set, the lower of two equally near, so a stage
// shown as on is never sent as off.
function settableStageValue(sensorType, stageIndex, value) {
    const dpi = Number(value);
    if (!(dpi > 0) || canSet(sensorType, dpi))
        return dpi > 0 ? dpi : 0;
    let nearest = 0;
    for (const candidate of sensor(sensorType).menu) {
        if (candidate > 0 && (nearest === 0
                              || Math.abs(candidate - dpi) < Math.abs(nearest - dpi)))
            nearest = candidate;
    }
    return nearest;
}

// The eight values the DPI group shows for a stored list (strings or numbers, as the profile
// answers). A list without eight values, such as a profile that never stored its stages,
// shows the sensor's stage defaults.
function stageValues(sensorType, stored) {
    if (!stored || stored.length < stageCountMax)
        return stageDefaults(sensorType);
    const values = [];
    for (let i = 0; i < stageCountMax; ++i)
        values.push(settableStageValue(sensorType, i, stored[i]));
    return values;
}

// The eight stage codes for the eight stage values.
function dpiSetCodes(sensorType, values) {
    const codes = [];
    for (let i = 0; i < stageCountMax; ++i)
        codes.push(dpiValueToDpiSet(sensorType, values[i]));
    return codes;
}

// The number of stages the mouse supports, from `ui_91H_SyncDPI`: 1..8, and 8 when the answer
// is not a stage count.
function stageCount(reported) {
    const n = Number(reported);
    if (!Number.isInteger(n) || n < 1)
        return stageCountMax;
    return Math.min(n, stageCountMax);
}

// Stages at or beyond the supported count are hidden, in the DPI group and the colour group.
function isStageShown(index, maxStage) {
    return index >= 0 && index < stageCountMax && index < maxStage;
}

// A stage can be current when it is shown and on.
function canBeCurrent(index, values, maxStage) {
    return isStageShown(index, maxStage) && Number(values[index]) > 0;
}

// The DPI group's current index for a stored 1-based stage (0 when none was stored). A stage
// the mouse does not have, or one that is off, would leave no button current; the nearest
// stage below it that can be current takes its place, else the first one that can.
function currentStageIndex(stage, values, maxStage) {
    let index = Math.max(0, Math.min(stageCountMax - 1, Math.floor(Number(stage) - 1) || 0));
    for (let i = index; i >= 0; --i) {
        if (canBeCurrent(i, values, maxStage))
            return i;
    }
    for (let i = index + 1; i < stageCountMax; ++i) {
        if (canBeCurrent(i, values, maxStage))
            return i;
    }
    return 0;
}

// The arguments of `ui_11H_SetDPISet`: the stage count the mouse reported, the eight codes and
// the eight values the page shows (the profile keeps the values).
function dpiSetArguments(sensorType, maxStage, values) {
    const shown = [];
    for (let i = 0; i < stageCountMax; ++i)
        shown.push(Number(values[i]) > 0 ? Number(values[i]) : 0);
    return [maxStage, dpiSetCodes(sensorType, shown), shown];
}

// ---- the other controls --------------------------------------------------------------------

const defaultCursorSpeed = 5;
const defaultVerticalScrollLines = 2;
const defaultDoubleClickSpeed = 5;
const defaultStageIndex = 1;

// String-list indexes of the page's labels and of its buttons' hover texts.
const labels = { pollingRate: 100, cursorSpeed: 101, verticalScrollSpeed: 102,
                 doubleClickSpeed: 103, dpiLevel: 104, dpiIndicatorLed: 105 };
const resetHint = 106;
const applyHint = 107;

// ---- report rate ---------------------------------------------------------------------------

const rateLabels = ["125 Hz", "250 Hz", "500 Hz", "1000 Hz"];
const defaultRateIndex = 2;

// 1-based position of the lowest set bit among bits 0..7, 0 when none is set.
function logByte(intByte) {
    const v = (intByte >>> 0) & 0xFF;
    for (let bit = 0; bit < 8; ++bit) {
        if (v & (1 << bit))
            return bit + 1;
    }
    return 0;
}

// Rate byte (8, 4, 2, 1) -> button index (125, 250, 500, 1000 Hz). A byte with none of bits
// 0..3 set reads as 1000 Hz, one with only higher bits as 125 Hz.
function rateIndexFromByte(rate) {
    return Math.max(0, Math.min(3, 4 - logByte(Number(rate))));
}

function rateByteFromIndex(index) {
    return 1 << (3 - Math.max(0, Math.min(3, Math.floor(Number(index)) || 0)));
}

// ---- factory defaults ----------------------------------------------------------------------

// The sensor page's defaults as `loadDefaultProfile(3)` lists them: rate byte, cursor, scroll,
// double-click, eight stage values, 1-based stage, 24 colour values, 8 palette ids (45 in
// all). A factory file that lacks some keys gives a shorter list whose later items have moved;
// only the leading four are then taken and the rest stays null, for the page to keep what it
// shows.
const defaultsLength = 45;

function sensorDefaults(configs) {
    const list = configs || [];
    const n = i => Number(list[i]);
    const out = {
        rateByte: list.length > 0 ? n(0) : 2,
        cursorSpeed: list.length > 1 ? n(1) : 5,
        verticalScrollLines: list.length > 2 ? n(2) : 2,
        doubleClickSpeed: list.length > 3 ? n(3) : 5,
        dpi: null,
        stage: null,
        rgb: null,
        paletteIds: null
    };
    if (list.length !== defaultsLength)
        return out;
    out.dpi = list.slice(4, 12).map(Number);
    out.stage = n(12);
    out.rgb = list.slice(13, 37).map(Number);
    out.paletteIds = list.slice(37, 45).map(Number);
    return out;
}

// ---- Apply ---------------------------------------------------------------------------------

// What Apply sends, in order, as [slot name, arguments]: the rate, the three pointer settings,
// then the current stage (1-based). The DPI stages and colours went out when they changed.
function applyCalls(rateIndex, cursorSpeed, verticalScrollLines, doubleClickSpeed, stageIndex) {
    return [
        ["ui_01H_SetReportRate", [rateByteFromIndex(rateIndex)]],
        ["setCursorSpeed", [cursorSpeed]],
        ["setVerticalScrollLines", [verticalScrollLines]],
        ["setDoubleClickSpeed", [doubleClickSpeed]],
        ["ui_0BH_SetCurrentDPIStage", [stageIndex + 1]]
    ];
}
