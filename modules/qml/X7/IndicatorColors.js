.pragma library
.import "../basic/ColorMath.js" as ColorMath

// The DPI indicator colours: eight stage colours sent as RGB, or, on mice whose logo LED has a
// fixed palette, eight palette ids.

// The fixed palette (`color8_RGB`), by id.
const color8_RGB = [
    [255, 0, 0],      // 0 red
    [0, 255, 0],      // 1 green
    [0, 0, 255],      // 2 blue
    [255, 0, 255],    // 3 magenta
    [0, 255, 255],    // 4 cyan
    [255, 255, 0],    // 5 yellow
    [255, 255, 255],  // 6 white
    [255, 127, 0]     // 7 orange
];

// The colour group's stage colours and palette ids before anything is read.
const defaultRgb = [
    [255, 0, 0], [0, 0, 255], [0, 255, 0], [255, 0, 255],
    [255, 255, 0], [0, 255, 255], [255, 255, 255], [0, 0, 0]
];
const defaultPaletteIds = [0, 1, 2, 3, 4, 5, 6, 7];

// Command types of `ui_10H_SetLED8StageColor` / `ui_90H_GetLED8StageColor`.
const typeRgb = 1;
const typePalette = 2;

function clampRgb(rgb) {
    return [ColorMath.clampByte(rgb[0]), ColorMath.clampByte(rgb[1]), ColorMath.clampByte(rgb[2])];
}

function isPaletteId(id) {
    const n = Number(id);
    return Number.isInteger(n) && n >= 0 && n < color8_RGB.length;
}

// [r, g, b] of a palette id; an id outside the palette shows black.
function paletteRgb(id) {
    return isPaletteId(id) ? color8_RGB[Number(id)].slice() : [0, 0, 0];
}

// A stage's swatch colour as [r, g, b]: its palette colour in fixed-palette mode, else its RGB.
function swatchRgb(isCompat8Color, rgb, paletteId) {
    return isCompat8Color ? paletteRgb(paletteId) : clampRgb(rgb);
}

// Eight [r, g, b] from the 24 values `ui_90H_GetLED8StageColor(1)` answers, or null when the
// profile holds no such list.
function rgbFromList(list24) {
    if (!list24 || list24.length !== 24)
        return null;
    const out = [];
    for (let i = 0; i < 8; ++i)
        out.push(clampRgb(list24.slice(3 * i, 3 * i + 3)));
    return out;
}

// Eight palette ids from `ui_90H_GetLED8StageColor(2)`, or null when there are not eight.
// An id outside the palette becomes the stage's default id.
function paletteIdsFromList(list8) {
    if (!list8 || list8.length !== 8)
        return null;
    const out = [];
    for (let i = 0; i < 8; ++i)
        out.push(isPaletteId(list8[i]) ? Number(list8[i]) : defaultPaletteIds[i]);
    return out;
}

// The arguments of `ui_10H_SetLED8StageColor` for the eight stages: [2, eight ids] in
// fixed-palette mode, else [1, 24 values R, G, B per stage].
function setArguments(isCompat8Color, rgb8, paletteIds8) {
    if (isCompat8Color)
        return [typePalette, paletteIds8.slice(0, 8).map(Number)];
    const list = [];
    for (let i = 0; i < 8; ++i)
        list.push(...clampRgb(rgb8[i]));
    return [typeRgb, list];
}
