/*
 * Scrambles the 8-byte link frame in place with a fixed byte swap, an XOR of bytes 1..6 with the
 * secrecy code, a 3-bit left rotation of all 64 bits and a byte-wise add of the nibble-swapped
 * link constant; unscrambleFrame undoes these steps in reverse order.
 */
#include "LinkCipher.h"

#include <utility>

namespace {
constexpr uint8_t swappedNibbles(uint8_t b) {
    return static_cast<uint8_t>((b << 4) | (b >> 4));
}

void swapPairs(uint8_t* b) {
    std::swap(b[0], b[5]);
    std::swap(b[1], b[4]);
    std::swap(b[2], b[7]);
    std::swap(b[3], b[6]);
}
}  // namespace

void scrambleFrame(uint8_t* b, const uint8_t* code) {
    swapPairs(b);
    for (int i = 1; i <= 6; ++i)
        b[i] ^= code[i];
    // Kept because byte 7 needs its top three bits after b[0] is overwritten.
    const uint8_t first = b[0];
    for (int i = 0; i < 7; ++i)
        b[i] = static_cast<uint8_t>((b[i] << 3) | (b[i + 1] >> 5));
    b[7] = static_cast<uint8_t>((b[7] << 3) | (first >> 5));
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(b[i] + swappedNibbles(kLinkConstant[i]));
}

void unscrambleFrame(uint8_t* b, const uint8_t* code) {
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(b[i] - swappedNibbles(kLinkConstant[i]));
    const uint8_t last = b[7];
    for (int i = 7; i >= 1; --i)
        b[i] = static_cast<uint8_t>((b[i] >> 3) | (b[i - 1] << 5));
    b[0] = static_cast<uint8_t>((b[0] >> 3) | (last << 5));
    for (int i = 1; i <= 6; ++i)
        b[i] ^= code[i];
    swapPairs(b);
}

uint8_t frameChecksum(const uint8_t* frame) {
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += frame[i];
    // A sum of 0x1F3 keeps 0xF3, whose complement 0x0C is returned.
    return static_cast<uint8_t>(~sum & 0xFF);
}
