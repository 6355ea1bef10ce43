#pragma once

#include <QVariant>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <vector>

// Conversions between the scene's lists and the byte blocks the device commands carry.
namespace blocks {

using Block = std::vector<uint8_t>;

// The variant's integer value, low 8 bits: 240 and "240" give 0xF0, 256 gives 0, -1 gives 0xFF.
uint8_t toByte(const QVariant& value);

// A block of `size` bytes from the first `size` elements of `list`. A shorter list leaves the
// rest 0 and a longer one is cut: the scene's list never decides how much is read.
Block toBlock(const QVariantList& list, int size);

// Each byte as an int 0..255, in block order.
QVariantList toIntList(const uint8_t* data, int size);
inline QVariantList toIntList(const Block& block) {
    return toIntList(block.data(), static_cast<int>(block.size()));
}

// Each element of a stored list as an unsigned int.
QVariantList toUIntList(const QVariantList& list);

// The 24-byte indicator colour block of colour type `type` from the scene's list.
// Types 0 and 1 carry one triple per stage, sent rotated: (a, b, c) becomes (c, a, b), so the
// device receives B, R, G for the scene's R, G, B. Type 2 carries eight palette indices packed
// as nibble pairs into bytes 0..3 (stage 2k+1 high, stage 2k low); the command sends only those
// four bytes, so they are not rotated. Other types go as given.
std::array<uint8_t, 24> stageColorBlock(uint8_t type, const QVariantList& colors);

}  // namespace blocks
