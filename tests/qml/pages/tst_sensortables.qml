import QtQuick
import QtTest
import "qrc:/modules/qml/X7/SensorTables.js" as SensorTables

TestCase {
    name: "SensorTables"

    // The stage codes as the mouse documents them, one row per value the sensor can set.
    readonly property var codeTables: [
        [[250, 0x01], [500, 0x02], [750, 0x03], [1000, 0x04], [1250, 0x05], [1500, 0x06],
         [1750, 0x07], [2000, 0x08], [2500, 0x45], [3000, 0x46], [3500, 0x47], [4000, 0x48]],
        [[500, 0x02], [1000, 0x04], [1750, 0x07], [2000, 0x08], [2500, 0x0A], [3000, 0x0C],
         [3500, 0x0E], [4000, 0x48], [5000, 0x4A], [6000, 0x4C], [7000, 0x4E]],
        [[250, 0x02], [500, 0x04], [750, 0x06], [1000, 0x08], [1250, 0x0A], [1500, 0x46],
         [1750, 0x47], [2000, 0x48], [2500, 0x4A], [2750, 0x4B]],
        [[600, 0x05], [800, 0x07], [1000, 0x09], [1200, 0x0B], [1600, 0x0F], [2000, 0x13],
         [2400, 0x17], [2800, 0x1B], [3200, 0x1F], [3600, 0x23], [4000, 0x27], [4500, 0x2C],
         [5000, 0x31], [6000, 0x5D], [7000, 0x62], [8000, 0x67], [10000, 0x71]]
    ]

    // What a code means on the wire: steps in bits 0..5, bit 6 doubles.
    function decode(type, code) {
        const steps = code & 0x3F;
        const dpi = type === 3 ? (steps + 1) * 100 : steps * (type === 2 ? 125 : 250);
        return code & 0x40 ? 2 * dpi : dpi;
    }

    function test_codeRow_data() {
        const rows = [];
        for (let type = 0; type < 4; ++type)
            for (const [dpi, code] of codeTables[type])
                rows.push({ tag: "type " + type + " " + dpi, type: type, dpi: dpi, code: code });
        return rows;
    }
    function test_codeRow(data) {
        compare(SensorTables.dpiValueToDpiSet(data.type, data.dpi), data.code);
        // The profile answers numbers as strings.
        compare(SensorTables.dpiValueToDpiSet(data.type, String(data.dpi)), data.code);
        compare(decode(data.type, data.code), data.dpi, "the code means another DPI");
    }

    function test_stageOff_data() {
        return [
            { tag: "0, type 0", type: 0, dpi: 0 },
            { tag: "0, type 3", type: 3, dpi: 0 },
            { tag: "between steps", type: 0, dpi: 600 },
            { tag: "1500 on type 1", type: 1, dpi: 1500 },
            { tag: "500 on type 3", type: 3, dpi: 500 },
            { tag: "above the table", type: 2, dpi: 3000 },
            { tag: "negative", type: 0, dpi: -250 },
            { tag: "not a number", type: 0, dpi: "abc" },
            { tag: "undefined", type: 0, dpi: undefined },
            { tag: "unknown sensor 4", type: 4, dpi: 1000 },
            { tag: "unknown sensor -1", type: -1, dpi: 1000 },
            { tag: "property name", type: 0, dpi: "constructor" }
        ];
    }
    function test_stageOff(data) {
        compare(SensorTables.dpiValueToDpiSet(data.type, data.dpi), 0x80);
    }

    // Every value a stage menu offers can be sent, and only the menu's values have codes.
    function test_menusMatchCodes_data() {
        return [
            { tag: "type 0", type: 0, count: 13 },
            { tag: "type 1", type: 1, count: 12 },
            { tag: "type 2", type: 2, count: 11 },
            { tag: "type 3", type: 3, count: 18 },
            { tag: "unknown", type: 7, count: 0 }
        ];
    }
    function test_menusMatchCodes(data) {
        const menu = SensorTables.menuValues(data.type);
        compare(SensorTables.menuCounter(data.type), data.count);
        compare(menu.length, data.count);
        if (data.count === 0)
            return;
        compare(menu[0], 0);
        compare(menu.slice(1), codeTables[data.type].map(row => row[0]));
        for (const dpi of SensorTables.stageDefaults(data.type))
            verify(dpi === 0 || SensorTables.canSet(data.type, dpi), "default " + dpi);
    }

    // The factory profile's list fits sensor type 0. On the others a stage it shows as on is
    // never sent as off: a value the sensor cannot set becomes the nearest one it can.
    function test_factoryListOnEverySensor_data() {
        const factory = ["500", "1000", "1500", "2000", "0", "0", "0", "0"];
        return [
            { tag: "type 0", type: 0, stored: factory,
              shown: [500, 1000, 1500, 2000, 0, 0, 0, 0] },
            { tag: "type 1", type: 1, stored: factory,
              shown: [500, 1000, 1750, 2000, 0, 0, 0, 0] },
            { tag: "type 2", type: 2, stored: factory,
              shown: [500, 1000, 1500, 2000, 0, 0, 0, 0] },
            { tag: "type 3", type: 3, stored: factory,
              shown: [600, 1000, 1600, 2000, 0, 0, 0, 0] },
            { tag: "type 1, stage 6 at 1250", type: 1,
              stored: [500, 1000, 1750, 2000, 2500, 1250, 0, 0],
              shown: [500, 1000, 1750, 2000, 2500, 1000, 0, 0] },
            { tag: "type 3, stage 8 at 12000", type: 3,
              stored: [600, 800, 1000, 1200, 1600, 2000, 2400, 12000],
              shown: [600, 800, 1000, 1200, 1600, 2000, 2400, 10000] },
            { tag: "short list", type: 2, stored: [500],
              shown: [500, 1000, 1500, 2500, 0, 0, 0, 0] },
            { tag: "no list", type: 3, stored: [],
              shown: [1000, 2000, 4000, 8000, 0, 0, 0, 0] }
        ];
    }
    function test_factoryListOnEverySensor(data) {
        const shown = SensorTables.stageValues(data.type, data.stored);
        compare(shown, data.shown);
        const codes = SensorTables.dpiSetCodes(data.type, shown);
        compare(codes.length, 8);
        for (let i = 0; i < 8; ++i)
            compare(codes[i] === 0x80, shown[i] === 0, "stage " + (i + 1));
    }

    function test_stageCountHidesStages_data() {
        return [
            { tag: "4 stages", reported: 4, count: 4 },
            { tag: "8 stages", reported: 8, count: 8 },
            { tag: "1 stage", reported: 1, count: 1 },
            { tag: "more than 8", reported: 12, count: 8 },
            { tag: "0", reported: 0, count: 8 },
            { tag: "no answer", reported: undefined, count: 8 }
        ];
    }
    function test_stageCountHidesStages(data) {
        const maxStage = SensorTables.stageCount(data.reported);
        compare(maxStage, data.count);
        for (let i = 0; i < 8; ++i)
            compare(SensorTables.isStageShown(i, maxStage), i < data.count, "stage " + (i + 1));
        // Hidden stages still travel: the mouse always takes eight codes.
        compare(SensorTables.dpiSetCodes(3, SensorTables.stageDefaults(3)).length, 8);
    }

    function test_currentStage_data() {
        const on4 = [500, 1000, 1500, 2000, 0, 0, 0, 0];
        return [
            { tag: "stored 0 selects the first", stage: 0, values: on4, max: 8, index: 0 },
            { tag: "stored 3", stage: 3, values: on4, max: 8, index: 2 },
            { tag: "beyond 8", stage: 12, values: [1, 1, 1, 1, 1, 1, 1, 1], max: 8, index: 7 },
            { tag: "beyond the mouse's stages", stage: 6, values: [1, 1, 1, 1, 1, 1, 1, 1],
              max: 4, index: 3 },
            { tag: "on a stage that is off", stage: 6, values: on4, max: 8, index: 3 },
            { tag: "first stage off", stage: 1, values: [0, 800, 0, 0, 0, 0, 0, 0], max: 8,
              index: 1 },
            { tag: "string", stage: "2", values: on4, max: 8, index: 1 }
        ];
    }
    function test_currentStage(data) {
        compare(SensorTables.currentStageIndex(data.stage, data.values, data.max), data.index);
    }

    function test_rate_data() {
        return [
            { tag: "8 is 125 Hz", rate: 8, index: 0 },
            { tag: "4 is 250 Hz", rate: 4, index: 1 },
            { tag: "2 is 500 Hz", rate: 2, index: 2 },
            { tag: "1 is 1000 Hz", rate: 1, index: 3 },
            { tag: "0 is 1000 Hz", rate: 0, index: 3 },
            { tag: "string", rate: "4", index: 1 },
            { tag: "lowest bit counts", rate: 6, index: 2 },
            { tag: "only a high bit", rate: 0x10, index: 0 },
            { tag: "beyond a byte", rate: 0x100, index: 3 }
        ];
    }
    function test_rate(data) {
        compare(SensorTables.rateIndexFromByte(data.rate), data.index);
    }
    function test_rateBothWays() {
        const bytes = [8, 4, 2, 1];
        for (let index = 0; index < 4; ++index) {
            compare(SensorTables.rateByteFromIndex(index), bytes[index]);
            compare(SensorTables.rateIndexFromByte(bytes[index]), index);
        }
        compare(SensorTables.rateLabels[SensorTables.rateIndexFromByte(0)], "1000 Hz");
        compare(SensorTables.rateByteFromIndex(-1), 8);
        compare(SensorTables.rateByteFromIndex(9), 1);
    }

    function test_defaultsList() {
        const full = [2, 5, 2, 5, 500, 1000, 1500, 2000, 0, 0, 0, 0, 2];
        for (let i = 0; i < 24; ++i)
            full.push(i * 10);
        full.push(0, 1, 2, 3, 4, 5, 6, 7);
        const d = SensorTables.sensorDefaults(full.map(String));
        compare(d.rateByte, 2);
        compare(d.doubleClickSpeed, 5);
        compare(d.dpi, [500, 1000, 1500, 2000, 0, 0, 0, 0]);
        compare(d.stage, 2);
        compare(d.rgb.length, 24);
        compare(d.rgb[23], 230);
        compare(d.paletteIds, [0, 1, 2, 3, 4, 5, 6, 7]);
        // Without the factory file only the leading integers come back; the stage that
        // follows them must not be taken for a DPI value.
        const bare = SensorTables.sensorDefaults([2, 5, 2, 5, 2]);
        compare(bare.verticalScrollLines, 2);
        compare(bare.dpi, null);
        compare(bare.stage, null);
        compare(bare.rgb, null);
    }

    function test_sendsWithTheStageCount() {
        const args = SensorTables.dpiSetArguments(3, 4, ["10000", 0, "1000", 2000, 0, 0, 0, 0]);
        compare(args[0], 4);
        compare(args[1], [0x71, 0x80, 0x09, 0x13, 0x80, 0x80, 0x80, 0x80]);
        compare(args[2], [10000, 0, 1000, 2000, 0, 0, 0, 0]);
    }

    function test_applyOrder() {
        compare(SensorTables.applyCalls(0, 6, 3, 4, 2), [
                    ["ui_01H_SetReportRate", [8]], ["setCursorSpeed", [6]],
                    ["setVerticalScrollLines", [3]], ["setDoubleClickSpeed", [4]],
                    ["ui_0BH_SetCurrentDPIStage", [3]]]);
    }
}
