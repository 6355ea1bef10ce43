.pragma library
.import "../basic/ColorMath.js" as ColorMath

// What a DPI indicator swatch shows: eight stage colours sent as RGB, or, on mice whose logo
// LED has a fixed palette, eight palette ids. The palette itself is the sensor page's object's
// (`indicatorPalette`, eight [r, g, b] by id).

function clampRgb(rgb) {
    return [ColorMath.clampByte(rgb[0]), ColorMath.clampByte(rgb[1]), ColorMath.clampByte(rgb[2])];
}

function isPaletteId(palette, id) {
    const n = Number(id);
    return Number.isInteger(n) && n >= 0 && n < palette.length;
}

// [r, g, b] of a palette id; an id outside the palette shows black.
function paletteRgb(palette, id) {
    return isPaletteId(palette, id) ? Array.from(palette[Number(id)]) : [0, 0, 0];
}

// A stage's swatch colour as [r, g, b]: its palette colour in fixed-palette mode, else its RGB.
function swatchRgb(palette, isCompat8Color, rgb, paletteId) {
    return isCompat8Color ? paletteRgb(palette, paletteId) : clampRgb(rgb);
}
