/*
 * Keeps one fixed table per sensor type and answers every query from it: code lookups both ways,
 * rounding a stored DPI to the nearest value the sensor takes, and building stage codes.
 * `table(type)` is the single gate, so an unknown type yields nothing, 0 or all-off codes. It also
 * picks the current stage when the stored one is missing or off.
 */
#include "SensorDpi.h"

#include <algorithm>
#include <cstdlib>

namespace sensor {

namespace {

// Each row's codes are listed by ascending DPI. `settable` relies on that order to prefer the
// lower of two equally near values, and `values` hands the order on to menus.
const std::array<Table, kTypes> kTables{{
    {"ANDS3050",
     {500, 1000, 1500, 2000, 0, 0, 0, 0},
     {{250, 0x01},
      {500, 0x02},
      {750, 0x03},
      {1000, 0x04},
      {1250, 0x05},
      {1500, 0x06},
      {1750, 0x07},
      {2000, 0x08},
      {2500, 0x45},
      {3000, 0x46},
      {3500, 0x47},
      {4000, 0x48}}},
    {"ANDS3320",
     {1000, 2500, 3500, 7000, 0, 0, 0, 0},
     {{500, 0x02},
      {1000, 0x04},
      {1750, 0x07},
      {2000, 0x08},
      {2500, 0x0A},
      {3000, 0x0C},
      {3500, 0x0E},
      {4000, 0x48},
      {5000, 0x4A},
      {6000, 0x4C},
      {7000, 0x4E}}},
    {"ANDS5050",
     {500, 1000, 1500, 2500, 0, 0, 0, 0},
     {{250, 0x02},
      {500, 0x04},
      {750, 0x06},
      {1000, 0x08},
      {1250, 0x0A},
      {1500, 0x46},
      {1750, 0x47},
      {2000, 0x48},
      {2500, 0x4A},
      {2750, 0x4B}}},
    {"ANDS3325",
     {1000, 2000, 4000, 8000, 0, 0, 0, 0},
     {{600, 0x05},
      {800, 0x07},
      {1000, 0x09},
      {1200, 0x0B},
      {1600, 0x0F},
      {2000, 0x13},
      {2400, 0x17},
      {2800, 0x1B},
      {3200, 0x1F},
      {3600, 0x23},
      {4000, 0x27},
      {4500, 0x2C},
      {5000, 0x31},
      {6000, 0x5D},
      {7000, 0x62},
      {8000, 0x67},
      {10000, 0x71}}},
}};

}  // namespace

const Table* table(int type) {
    return type >= 0 && type < kTypes ? &kTables[type] : nullptr;
}

std::optional<uint8_t> codeFor(int type, int dpi) {
    if (const Table* t = table(type))
        for (const DpiCode& c : t->codes)
            if (c.dpi == dpi)
                return c.code;
    return std::nullopt;
}

std::optional<int> dpiFor(int type, uint8_t code) {
    if (const Table* t = table(type))
        for (const DpiCode& c : t->codes)
            if (c.code == code)
                return c.dpi;
    return std::nullopt;
}

// A dpi of 0 or less, or an unknown type, gives 0, which is off.
int settable(int type, int dpi) {
    const Table* t = table(type);
    if (dpi <= 0 || !t)
        return 0;
    // Starting at 0 takes the first entry, and later entries win only when strictly nearer. For
    // type 0, 2200 gives 2000 (200 against 300), and 2250 ties between 2000 and 2500, so it keeps
    // 2000.
    int nearest = 0;
    for (const DpiCode& c : t->codes)
        if (nearest == 0 || std::abs(c.dpi - dpi) < std::abs(nearest - dpi))
            nearest = c.dpi;
    return nearest;
}

std::vector<int> values(int type) {
    std::vector<int> out;
    if (const Table* t = table(type))
        for (const DpiCode& c : t->codes)
            out.push_back(c.dpi);
    return out;
}

// Scans every known type, so adding a table raises the result. With the tables shown here it is
// 10000.
int maxDpi() {
    int most = 0;
    for (int type = 0; type < kTypes; ++type)
        for (int v : values(type))
            most = std::max(most, v);
    return most;
}

// Any value the sensor does not list, 0 included, is sent as kStageOff. Call `settable` first to
// keep a stored value from switching its stage off.
std::array<uint8_t, kStages> codes(int type, const Stages& dpi) {
    std::array<uint8_t, kStages> out{};
    for (int i = 0; i < kStages; ++i)
        out[i] = codeFor(type, dpi[i]).value_or(kStageOff);
    return out;
}

// 0, a negative number or 12 all give 8, while 3 stays 3.
int stageCount(int reported) {
    return reported >= 1 ? std::min(reported, kStages) : kStages;
}

// Example: stored stage 5, count 4, dpi {500, 0, 1500, 2000, …} gives index 4. Stage 4 is beyond
// the count, so the search goes down and returns 3. With every stage off or beyond the count it
// returns 0.
int currentStageIndex(int storedStage, const Stages& dpi, int count) {
    const auto canBeCurrent = [&](int i) { return i < count && dpi[i] > 0; };
    // Clamping turns a stored 0 or a negative stage into stage 1, and anything above 8 into stage
    // 8.
    const int index = std::clamp(storedStage - 1, 0, kStages - 1);
    for (int i = index; i >= 0; --i)
        if (canBeCurrent(i))
            return i;
    for (int i = index + 1; i < kStages; ++i)
        if (canBeCurrent(i))
            return i;
    return 0;
}

}  // namespace sensor
