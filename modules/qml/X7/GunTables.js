.pragma library

// The press-gun page's built-in data and its field rules, kept apart from the page so the
// rules read as plain functions.

const gameCount = 3;
const gunCount = 12;
const slotCount = 3;

// Value sources of the page's list: the two preset sets of vertical offsets, and the user's own.
const defaultValue1 = 0;
const defaultValue2 = 1;
const userValue = 2;

// Vertical offset presets by source, game 0 per gun; the other games use one value for every gun.
const presets = [
    { game0: [27, 8, 12, 11, 10, 12, 12, 12, 25, 40, 5, 5], others: 5 },
    { game0: [27, 10, 14, 13, 12, 14, 14, 14, 25, 40, 5, 5], others: 5 }
];

// Field ranges.
const offsetMax = 127;
const timesMax = 127;
const fireTimeMin = 0;
const fireTimeMax = 255;
const firePeriodMin = 10;
const firePeriodMax = 100;

// The page's own texts where a language file has none.
const gameNames = ["GAME 1", "GAME 2", "GAME 3"];
const sourceNames = ["Default Value 1", "Default Value 2", "User Value"];
const unreadableText = "Some gun data could not be read. The page shows the built-in values; "
                       + "APPLY saves them.";

const game0Names = ["VECTOR", "MICRO", "TMX", "UNP9", "AKM", "M16A4", "Mini14", "SCAR-L", "", "",
                    "", ""];

// The twelve guns a game starts with before its file is read (and keeps when the file is
// missing or damaged).
function builtInTable(game) {
    const guns = [];
    for (let i = 0; i < gunCount; ++i)
        guns.push({ textX: game === 0 ? game0Names[i] : "", index: Math.min(i, 3), xOffset: 0,
                    yOffset: i < 2 ? 5 + i : 7, times: 1, isEnable: 1, cursorBack: 1 });
    return guns;
}

// The record a fire key holds when its record cannot be read: the gun of its own number in
// game 0, as the delivered file has it.
function builtInSelection(slot) {
    return { game: 0, gun: slot, fireTime: 0, firePeriod: 10 };
}

// The vertical offset sent for a gun: the preset's for a preset source, else the user's.
function sentYOffset(source, game, gun, userY) {
    if (source !== defaultValue1 && source !== defaultValue2)
        return userY;
    const set = presets[source];
    return game === 0 ? set.game0[gun] : set.others;
}

// The most steps that keep steps x y within the offset range. A y of 0 moves nothing, so it
// limits nothing either.
function timesLimit(y) {
    return y > 0 ? Math.min(timesMax, Math.floor(offsetMax / y)) : timesMax;
}

// Steps after the cursor-return rule: limited only while cursor return is on.
function limitedTimes(times, y, cursorBack) {
    return cursorBack ? Math.min(times, timesLimit(y)) : times;
}

function rangeText(y) {
    return "(0 - " + timesLimit(y) + " )";
}

// A field's text as a number within lo..hi; text that is no number gives lo.
function clampField(text, lo, hi) {
    const n = parseInt(text, 10);
    if (isNaN(n))
        return lo;
    return Math.max(lo, Math.min(hi, n));
}
