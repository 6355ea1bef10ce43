#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The report rates the mouse takes, in Hz, and the byte the rate command carries for each:
// the time between reports in milliseconds (8 ms for 125 Hz ... 1 ms for 1000 Hz).
namespace rate {

struct Entry {
    int hz;
    uint8_t code;
};

// Slowest first, as the sensor page lists them.
const std::vector<Entry>& table();

std::optional<uint8_t> codeFor(int hz);
// The rate a byte means as the profile keeps it and the page shows it: the lowest set bit of
// bits 0..3 picks the rate (a byte with none set reads as 1000 Hz, one with only higher bits
// as 125 Hz), so every byte shows as one of the four.
int hzFor(uint8_t code);
// The rate of a byte the mouse answers, only when it is one of the four.
std::optional<int> exactHzFor(uint8_t code);
// The rate a profile that never stored one shows.
constexpr int kMissingHz = 1000;

}  // namespace rate
