import QtQuick
import QtTest
import "qrc:/modules/qml/X7/IndicatorColors.js" as IndicatorColors

// What a DPI indicator swatch shows: its palette colour on an indicator with a fixed palette,
// else its own RGB, clamped.
TestCase {
    name: "IndicatorColors"

    // A palette as the sensor page's object publishes it.
    readonly property var palette: [[255, 0, 0], [0, 255, 0], [255, 127, 0]]

    function test_fixedPaletteSwatches() {
        for (let id = 0; id < palette.length; ++id) {
            compare(IndicatorColors.paletteRgb(palette, id), palette[id]);
            compare(IndicatorColors.swatchRgb(palette, true, [1, 2, 3], id), palette[id]);
        }
        compare(IndicatorColors.swatchRgb(palette, false, [1, 2, 300], 0), [1, 2, 255]);
        for (const outside of [3, -1, 1.5, "x"])
            compare(IndicatorColors.paletteRgb(palette, outside), [0, 0, 0], String(outside));
        compare(IndicatorColors.paletteRgb(palette, "2"), [255, 127, 0], "an id read as text");
    }
}
