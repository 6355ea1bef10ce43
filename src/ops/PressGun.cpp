/*
 * Builds the press-gun parameters for a fire key from the gun files, using the built-in selection
 * or table whenever a file cannot be read. It then turns those parameters, together with the
 * option bytes read from the mouse, into the option and sensitivity frames.
 */
#include "PressGun.h"

#include <QDebug>

#include "GunData.h"
#include "PressGunTables.h"
#include "X7Log.h"

namespace {
constexpr uint8_t kEnableBit = 0x08;
}  // namespace

PressGunParams pressGunForSlot(const GunData& guns, int slot) {
    // The two-argument form takes its vertical offset from the first preset set.
    return pressGunForSlot(guns, slot, static_cast<int>(pressgun::Source::Preset1));
}

PressGunParams pressGunForChoice(const GunData& guns) {
    const std::optional<GunData::Choice> c = guns.choice();
    // No stored choice, or a slot or source outside the tables, falls back to fire key 0 with the
    // first preset set.
    if (!c || c->slot < 0 || c->slot >= pressgun::kSlots || c->source < 0 ||
        c->source >= pressgun::kSources)
        return pressGunForSlot(guns, 0);
    return pressGunForSlot(guns, c->slot, c->source);
}

PressGunParams pressGunForSlot(const GunData& guns, int slot, int source) {
    const pressgun::Selection sel = pressgun::selectionFromList(guns.getSelGundata(slot))
                                        .value_or(pressgun::builtInSelection(slot));
    const pressgun::Table table = pressgun::tableFromList(guns.getGundata(sel.game))
                                      .value_or(pressgun::builtInTable(sel.game));
    const pressgun::Gun& gun = table[static_cast<size_t>(sel.gun)];
    PressGunParams p;
    p.xOffset = static_cast<uint8_t>(gun.xOffset);
    // Only the vertical offset depends on the value source, the game and the gun; the other values
    // come from the table as they are.
    p.yOffset = static_cast<uint8_t>(pressgun::sentYOffset(static_cast<pressgun::Source>(source),
                                                           sel.game, sel.gun, gun.yOffset));
    p.steps = static_cast<uint8_t>(gun.times);
    p.enable = gun.enable ? 1 : 0;
    p.cursorBack = gun.cursorBack ? 1 : 0;
    p.slot = static_cast<uint8_t>(slot);
    return p;
}

PressGunFrames pressGunFrames(const std::array<uint8_t, 4>& optionsRead, const PressGunParams& p) {
    PressGunFrames f{optionsRead, {}};
    // Only bit 0x08 of the fourth byte changes: 0x01 read with enable on goes back as 0x09, and
    // 0x09 with it off goes back as 0x01.
    f.options[3] = p.enable != 0 ? (optionsRead[3] | kEnableBit) : (optionsRead[3] & ~kEnableBit);
    // The negation wraps in 8 bits: a y offset of 5 goes as 251.
    const uint8_t y = optionsRead[2] != 0 ? static_cast<uint8_t>(-p.yOffset) : p.yOffset;
    f.sensitivity = {p.cursorBack, p.steps, p.xOffset, y, p.slot};
    return f;
}
