#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The four sensors the X7 is built with, and how each turns a DPI value into the stage code the
// mouse takes. A code is a step count in bits 0..5, bit 6 doubling the step and bit 7 turning
// the stage off; the step is 250 DPI for types 0 and 1, 125 for type 2, and type 3 counts
// (steps + 1) x 100. Only the listed values are offered: the mouse is known to take those.
namespace sensor {

constexpr int kStages = 8;
constexpr uint8_t kStageOff = 0x80;
constexpr int kTypes = 4;

using Stages = std::array<int, kStages>;  // DPI per stage, 0 = off
// A mouse with every stage off has no resolution to move at: at least one stays on.
inline bool anyOn(const Stages& dpi) {
    for (int v : dpi)
        if (v > 0)
            return true;
    return false;
}

struct DpiCode {
    int dpi;
    uint8_t code;
};

struct Table {
    const char* name;            // the sensor's part name
    Stages stageDefaults;        // what a profile that never stored its stages shows
    std::vector<DpiCode> codes;  // the values the sensor's menu offers, ascending
};

// The table of a sensor type 0..3; nothing for a type the program does not know.
const Table* table(int type);

// The code of a DPI value the sensor takes; nothing for any other value.
std::optional<uint8_t> codeFor(int type, int dpi);
// The DPI value of a code the sensor's menu uses; nothing for a code it does not (the mouse
// may hold codes another program wrote).
std::optional<int> dpiFor(int type, uint8_t code);
// The value a stored value becomes on this sensor: 0 (or less) stays off, a value the sensor
// takes stays as it is, any other becomes the nearest value it takes (the lower one of two
// equally near). An unknown sensor takes nothing: every stage is off.
int settable(int type, int dpi);
// Every value the sensor takes, ascending (for messages and menus).
std::vector<int> values(int type);
// The largest DPI any known sensor takes.
int maxDpi();

// The eight stage codes of eight stage values.
std::array<uint8_t, kStages> codes(int type, const Stages& dpi);

// The number of stages a mouse reports, as the pages use it: 1..8, 8 for anything else.
int stageCount(int reported);

// The 0-based stage that is current for a stored 1-based stage: a stage the mouse does not
// have, or one that is off, gives way to the nearest stage below it that is on, else the first
// one that is.
int currentStageIndex(int storedStage, const Stages& dpi, int stageCount);

}  // namespace sensor
