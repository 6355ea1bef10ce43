/*
 * Turns the scene's variant lists into fixed-size byte blocks for device commands and turns read
 * blocks back into int lists. The colour block also reorders or packs bytes per colour type.
 */
#include "DeviceBlocks.h"

#include <algorithm>

namespace blocks {

uint8_t toByte(const QVariant& value) {
    return static_cast<uint8_t>(value.toLongLong() & 0xFF);
}

Block toBlock(const QVariantList& list, int size) {
    // A negative size gives an empty block, and n is then negative, so nothing is read.
    Block block(static_cast<size_t>(std::max(size, 0)), 0);
    const int n = std::min<int>(static_cast<int>(list.size()), size);
    for (int i = 0; i < n; ++i)
        block[i] = toByte(list.at(i));
    return block;
}

QVariantList toIntList(const uint8_t* data, int size) {
    QVariantList out;
    out.reserve(size);
    for (int i = 0; i < size; ++i)
        out.append(static_cast<int>(data[i]));
    return out;
}

QVariantList toUIntList(const QVariantList& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const QVariant& v : list)
        out.append(v.toUInt());
    return out;
}

// Every path starts from a zero-padded 24-byte copy, so missing colours send as 0.
std::array<uint8_t, 24> stageColorBlock(uint8_t type, const QVariantList& colors) {
    const Block bytes = toBlock(colors, 24);
    std::array<uint8_t, 24> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    if (type == 2) {
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<uint8_t>((bytes[2 * k + 1] << 4) | (bytes[2 * k] & 0x0F));
        return out;
    }
    if (type > 1)
        return out;  // no layout known for other types: sent as given
    // Rotates each triple. For example, (10, 20, 30) is sent as (30, 10, 20).
    for (int k = 0; k < 8; ++k) {
        out[3 * k] = bytes[3 * k + 2];
        out[3 * k + 1] = bytes[3 * k];
        out[3 * k + 2] = bytes[3 * k + 1];
    }
    return out;
}

}  // namespace blocks
