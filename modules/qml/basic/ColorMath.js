.pragma library

// The colour bar: nine stops (black, red, yellow, green, cyan, blue, magenta, white, black)
// 0.125 apart. Answers the [r, g, b] picked at fraction f (0 = first stop) along the bar.
function bandColor(f) {
    const band = Math.floor(f / 0.125);
    const v = Math.round(255 * (f / 0.125 - band));
    switch (band) {
    case 0: return [v, 0, 0];
    case 1: return [255, v, 0];
    case 2: return [255 - v, 255, 0];
    case 3: return [0, 255, v];
    case 4: return [0, 255 - v, 255];
    case 5: return [v, 0, 255];
    case 6: return [255, v, 255];
    case 7: return [255 - v, 255 - v, 255 - v];
    default: return [0, 0, 0];
    }
}

const barStops = ["#000000", "#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff",
                  "#ffffff", "#000000"];

// Brightness slider position 0..7 -> brightness 45..255.
function brightnessValue(position) {
    return 45 + position * 210 / 7;
}

function clampByte(v) {
    const n = Math.round(Number(v));
    return isNaN(n) ? 0 : Math.max(0, Math.min(255, n));
}

// Text colour: the chosen RGB with alpha = brightness / 255.
function textColor(r, g, b, position) {
    return Qt.rgba(clampByte(r) / 255, clampByte(g) / 255, clampByte(b) / 255,
                   brightnessValue(position) / 255);
}
