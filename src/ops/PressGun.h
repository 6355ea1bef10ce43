#pragma once

#include <array>
#include <cstdint>

// The press-gun parameters of one gun slot. The mouse keeps them in the registers of the
// option command (enable bit) and the sensitivity command (offsets and steps per slot).
struct PressGunParams {
    uint8_t xOffset = 0;
    uint8_t yOffset = 0;
    uint8_t steps = 0;
    uint8_t enable = 0;      // non-zero: on
    uint8_t cursorBack = 0;  // sent as given
    uint8_t slot = 0;
};

struct PressGunFrames {
    std::array<uint8_t, 4> options;      // option bytes 1..4 to write back
    std::array<uint8_t, 5> sensitivity;  // cursor back, steps, x, y, slot
};

// Option byte 4 bit 3 carries the enable flag; every other option bit goes back as read.
// When option byte 3 is set the device counts y the other way, so y goes negated (8 bits).
PressGunFrames pressGunFrames(const std::array<uint8_t, 4>& optionsRead, const PressGunParams& p);

class GunData;

// What the press-gun page sends for fire key `slot` when it is opened and applied as it comes:
// the gun the slot's record names (the first guns when the record cannot be read), its values
// from the game's table (the built-in table when the file cannot be read), and the vertical
// offset of the first preset set, the page's initial value source.
PressGunParams pressGunForSlot(const GunData& guns, int slot);

// The same for fire key `slot` with its vertical offset from `source` (a pressgun::Source).
PressGunParams pressGunForSlot(const GunData& guns, int slot, int source);

// What the press-gun page sent last, as the gun files keep its choice; fire key 1 with the
// first preset set when they keep none.
PressGunParams pressGunForChoice(const GunData& guns);
