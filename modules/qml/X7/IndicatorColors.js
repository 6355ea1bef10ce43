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
