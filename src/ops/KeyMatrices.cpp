/*
 * Builds the key matrices sent to the mouse. The normal matrix comes from sixteen button codes. If
 * any button is a gun switch, it is copied into four matrices, each switch's loop byte is
 * rewritten per matrix, and button 0 of matrices 2..4 becomes that slot's fire trigger. Trigger
 * timing comes from the selected-gun records.
 */
#include "KeyMatrices.h"

#include "DeviceBlocks.h"

namespace keymatrix {

namespace {
// The loop byte (keyCode3) of a gun switch in matrices 1..4, by its loop kind.
struct LoopRow {
    // The value byte 3 of a gun-switch key holds in the normal matrix.
    uint8_t kind;
    // Byte 3 written into matrices 1..4. For example, a three-gun loop gets 0, 2, 3 and 1.
    uint8_t inMatrix[4];
};
constexpr LoopRow kLoopTable[] = {
    {4, {1, 0, 0, 0}},  // loop switch
    {5, {0, 2, 1, 0}},  // two-gun loop
    {6, {0, 2, 3, 1}},  // three-gun loop
};
}  // namespace

Matrix fromKeys(const buttons::Matrix& keys) {
    Matrix m{};
    for (int b = 0; b < kButtons; ++b) {
        m[4 * b] = keys[b].type;
        m[4 * b + 1] = keys[b].p1;
        m[4 * b + 2] = keys[b].p2;
        m[4 * b + 3] = keys[b].p3;
    }
    return m;
}

// A record shorter than four items, or with a fire time or period that is not a number, gives the
// defaults. Values keep their low 8 bits, so 256 becomes 0.
GunTrigger triggerFromRecord(const QVariantList& record) {
    if (record.size() < 4)
        return {};
    bool periodOk = false, timeOk = false;
    const int period = record.at(3).toInt(&periodOk);
    const int time = record.at(2).toInt(&timeOk);
    if (!periodOk || !timeOk)
        return {};
    return {static_cast<uint8_t>(period & 0xFF), static_cast<uint8_t>(time & 0xFF)};
}

std::vector<Numbered> buildMatrices(const Matrix& normal,
                                    const std::array<GunTrigger, kGunSlots>& triggers) {
    bool anySwitch = false;
    for (int b = 0; b < kButtons; ++b)
        anySwitch = anySwitch || normal[4 * b] == kGunSwitch;
    if (!anySwitch)
        return {{1, normal}};

    std::vector<Numbered> out;
    for (uint8_t m = 1; m <= 4; ++m)
        out.push_back({m, normal});
    // A switch whose kind is not in kLoopTable keeps its own byte 3 in all four matrices.
    for (int b = 0; b < kButtons; ++b) {
        if (normal[4 * b] != kGunSwitch)
            continue;
        for (const LoopRow& row : kLoopTable) {
            if (normal[4 * b + 3] != row.kind)
                continue;
            for (int m = 0; m < 4; ++m)
                out[m].bytes[4 * b + 3] = row.inMatrix[m];
        }
    }
    // Runs after the loop bytes are set, so a gun switch on button 0 is overwritten in matrices
    // 2..4. Each trigger is written as type, slot, period, time.
    for (int slot = 0; slot < kGunSlots; ++slot) {
        Matrix& gun = out[slot + 1].bytes;
        gun[0] = kGunTrigger;
        gun[1] = static_cast<uint8_t>(slot);
        gun[2] = triggers[slot].period;
        gun[3] = triggers[slot].time;
    }
    return out;
}

}  // namespace keymatrix
