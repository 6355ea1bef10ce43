/*
 * Maps report rates in Hz to the command byte and back, looking up one shared table that `table()`
 * builds once on first use and returns by reference.
 */
#include "ReportRate.h"

namespace rate {

const std::vector<Entry>& table() {
    static const std::vector<Entry> t{{125, 0x08}, {250, 0x04}, {500, 0x02}, {1000, 0x01}};
    return t;
}

std::optional<uint8_t> codeFor(int hz) {
    for (const Entry& e : table())
        if (e.hz == hz)
            return e.code;
    return std::nullopt;
}

// The lowest set bit picks the rate. For example, 0x06 has lowest 2 and gives table()[2], 500 Hz,
// and 0x10 has lowest 5 and falls to 125 Hz.
int hzFor(uint8_t code) {
    // Position of the lowest set bit, 1-based, 0 for none: 1 ms -> 1 ... 8 ms -> 4.
    int lowest = 0;
    for (int bit = 0; bit < 8 && lowest == 0; ++bit)
        if (code & (1u << bit))
            lowest = bit + 1;
    if (lowest == 0 || lowest == 1)
        return table()[3].hz;
    if (lowest >= 4)
        return table()[0].hz;
    return table()[4 - lowest].hz;
}

std::optional<int> exactHzFor(uint8_t code) {
    for (const Entry& e : table())
        if (e.code == code)
            return e.hz;
    return std::nullopt;
}

}  // namespace rate
