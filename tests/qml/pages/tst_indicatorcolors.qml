import QtQuick
import QtTest
import "qrc:/modules/qml/X7/IndicatorColors.js" as IndicatorColors

// What a DPI indicator swatch shows: its palette colour on an indicator with a fixed palette,
// else its own RGB, clamped.
TestCase {
    name: "IndicatorColors"

    function test_fixedPaletteSwatches() {
        const expected = [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 0, 255], [0, 255, 255],
                          [255, 255, 0], [255, 255, 255], [255, 127, 0]];
        for (let id = 0; id < 8; ++id) {
            compare(IndicatorColors.paletteRgb(id), expected[id]);
            compare(IndicatorColors.swatchRgb(true, [1, 2, 3], id), expected[id]);
        }
        compare(IndicatorColors.swatchRgb(false, [1, 2, 300], 0), [1, 2, 255]);
        compare(IndicatorColors.paletteRgb(8), [0, 0, 0]);
    }
}
