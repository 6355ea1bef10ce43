import QtQuick
import QtTest
import "qrc:/modules/qml/X7/LightingMath.js" as LightingMath
import "qrc:/modules/qml/X7/IndicatorColors.js" as IndicatorColors

TestCase {
    name: "Lighting"

    // Option 1 at both ends of the slider each effect reads, and once in between for rounding.
    function test_option1_data() {
        return [
            { tag: "static, darkest", effect: 1, brightness: 0, speed: 7, option1: 1 },
            { tag: "static, brightest", effect: 1, brightness: 7, speed: 0, option1: 10 },
            { tag: "static, 4 rounds down", effect: 1, brightness: 4, speed: 0, option1: 6 },
            { tag: "breathing, slowest", effect: 2, brightness: 7, speed: 0, option1: 5 },
            { tag: "breathing, fastest", effect: 2, brightness: 0, speed: 7, option1: 1 },
            { tag: "breathing, 4 rounds up", effect: 2, brightness: 0, speed: 4, option1: 3 },
            { tag: "neon, slowest", effect: 3, brightness: 7, speed: 0, option1: 1 },
            { tag: "neon, fastest", effect: 3, brightness: 0, speed: 7, option1: 30 },
            { tag: "neon, 4 rounds up", effect: 3, brightness: 0, speed: 4, option1: 18 },
            { tag: "power-on light, 0", effect: 0, brightness: 0, speed: 7, option1: 0 },
            { tag: "power-on light, 7", effect: 0, brightness: 7, speed: 0, option1: 7 },
            { tag: "positions as strings", effect: 3, brightness: "0", speed: "7", option1: 30 },
            { tag: "position beyond the slider", effect: 1, brightness: 9, speed: 0, option1: 10 }
        ];
    }
    function test_option1(data) {
        compare(LightingMath.option1(data.effect, data.brightness, data.speed), data.option1);
        const args = LightingMath.applyArguments(data.effect, data.brightness, data.speed);
        compare(args.length, 4);
        compare(args[0], data.effect);
        compare(args[1], data.option1);
        compare(args[2], 2);
        compare(args[3], [data.effect, LightingMath.clampPosition(data.brightness),
                          LightingMath.clampPosition(data.speed)]);
    }

    function test_slidersEnabled_data() {
        return [
            { tag: "power-on light", effect: 0, speed: false, brightness: false },
            { tag: "static", effect: 1, speed: false, brightness: true },
            { tag: "breathing", effect: 2, speed: true, brightness: false },
            { tag: "neon", effect: 3, speed: true, brightness: false }
        ];
    }
    function test_slidersEnabled(data) {
        compare(LightingMath.speedEnabled(data.effect), data.speed);
        compare(LightingMath.brightnessEnabled(data.effect), data.brightness);
    }

    function test_effectList() {
        compare(LightingMath.effects.map(e => e.stringIndex), [87, 13, 14, 20]);
        compare(LightingMath.effects.map(e => e.effect), [0, 1, 2, 3]);
        compare(LightingMath.factory, { effect: 2, brightness: 7, speed: 7 });
    }

    function test_fromStored() {
        compare(LightingMath.fromStored(["2", "7", "7"]), { effect: 2, brightness: 7, speed: 7 });
        compare(LightingMath.fromStored([3, 0, 12]), { effect: 3, brightness: 0, speed: 7 });
        compare(LightingMath.fromStored([]), null);
        compare(LightingMath.fromStored([1, 2]), null);
        compare(LightingMath.fromStored([9, 2, 2]), null);
        compare(LightingMath.fromStored(undefined), null);
    }

    function test_indicatorColoursToSend() {
        const rgb = IndicatorColors.defaultRgb;
        const rgbArgs = IndicatorColors.setArguments(false, rgb, IndicatorColors.defaultPaletteIds);
        compare(rgbArgs[0], 1);
        compare(rgbArgs[1].length, 24);
        compare(rgbArgs[1].slice(0, 6), [255, 0, 0, 0, 0, 255]);
        compare(rgbArgs[1].slice(21), [0, 0, 0]);
        const paletteArgs = IndicatorColors.setArguments(true, rgb, [1, 2, 3, 4, 5, 6, 7, 0]);
        compare(paletteArgs, [2, [1, 2, 3, 4, 5, 6, 7, 0]]);
    }

    function test_indicatorColoursRead() {
        const list = [];
        for (let i = 0; i < 24; ++i)
            list.push(String(i * 11));
        const rgb = IndicatorColors.rgbFromList(list);
        compare(rgb.length, 8);
        compare(rgb[1], [33, 44, 55]);
        compare(IndicatorColors.rgbFromList(list.slice(1)), null);
        compare(IndicatorColors.paletteIdsFromList(["7", "6", "5", "4", "3", "2", "1", "0"]),
                [7, 6, 5, 4, 3, 2, 1, 0]);
        // An id outside the palette falls back to that stage's default id.
        compare(IndicatorColors.paletteIdsFromList([0, 9, 2, -1, 4, 5, 6, 7]),
                [0, 1, 2, 3, 4, 5, 6, 7]);
        compare(IndicatorColors.paletteIdsFromList([1, 2]), null);
    }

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
