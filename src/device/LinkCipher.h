#pragma once

#include <array>
#include <cstdint>

// The link constant both ends of the scrambled link share. Eight ASCII letters; every byte
// enters the scrambling with its nibbles swapped.
inline constexpr std::array<uint8_t, 8> kLinkConstant = {'Q', 'U', 'A', 'R', 'T', 'Z', 'E', 'L'};

// The secrecy code a device speaks when the configuration names none: six ASCII characters,
// bytes 1..6 of the code array.
inline constexpr char kDefaultSecrecyCodeAscii[] = "482913";

// Frame length of a scrambled command or reply (bytes 1..8 of a 9-byte report).
inline constexpr int kFrameLength = 8;

// Scrambles / unscrambles the 8-byte frame in place. `code` is the 8-byte secrecy code
// array; only bytes 1..6 take part.
void scrambleFrame(uint8_t* frame, const uint8_t* code);
void unscrambleFrame(uint8_t* frame, const uint8_t* code);

// Bitwise NOT of the low byte of the sum of the first seven bytes of `frame`.
uint8_t frameChecksum(const uint8_t* frame);
