#pragma once

#include <QVariantList>
#include <array>
#include <cstdint>
#include <vector>

#include "ButtonAssignment.h"

// The mouse's four key matrices: matrix 1 is the normal one; matrices 2, 3 and 4 belong to
// gun slots 0, 1 and 2 and are only needed when some button switches guns.
namespace keymatrix {

constexpr int kButtons = 16;
constexpr int kMatrixBytes = 64;
constexpr int kGunSlots = 3;
using Matrix = std::array<uint8_t, kMatrixBytes>;

// Function types of a key code (its first byte) that the matrices look at or write.
constexpr uint8_t kGunSwitch = 0x08;
constexpr uint8_t kGunTrigger = 0x0B;

// Timing of a gun slot's trigger. The defaults are the smallest values the press-gun page
// offers, used when the slot's selected-gun record is missing, short or not numbers.
struct GunTrigger {
    uint8_t period = 10;
    uint8_t time = 0;
};

// The normal matrix of sixteen key codes, four bytes each in button order.
Matrix fromKeys(const buttons::Matrix& keys);

// The trigger of a selected-gun record [game, gun, fire time, fire period].
GunTrigger triggerFromRecord(const QVariantList& record);

// The matrices to send, in order, each with its matrix number: matrix 1 alone when no button
// is a gun switch; otherwise matrices 1 to 4 with each gun switch's loop byte set per matrix
// and button 0 of matrices 2..4 replaced by the trigger of gun slots 0..2.
struct Numbered {
    uint8_t number;
    Matrix bytes;
};
std::vector<Numbered> buildMatrices(const Matrix& normal,
                                    const std::array<GunTrigger, kGunSlots>& triggers);

}  // namespace keymatrix
