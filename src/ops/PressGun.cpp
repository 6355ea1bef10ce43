#include "PressGun.h"

#include <QDebug>

#include "GunData.h"
#include "Hid_Thread.h"
#include "PressGunTables.h"
#include "X7Log.h"

namespace {
constexpr uint8_t kEnableBit = 0x08;
}  // namespace

PressGunParams pressGunForSlot(const GunData& guns, int slot) {
    const pressgun::Selection sel = pressgun::selectionFromList(guns.getSelGundata(slot))
                                        .value_or(pressgun::builtInSelection(slot));
    const pressgun::Table table = pressgun::tableFromList(guns.getGundata(sel.game))
                                      .value_or(pressgun::builtInTable(sel.game));
    const pressgun::Gun& gun = table[static_cast<size_t>(sel.gun)];
    PressGunParams p;
    p.xOffset = static_cast<uint8_t>(gun.xOffset);
    p.yOffset = static_cast<uint8_t>(
        pressgun::sentYOffset(pressgun::Source::Preset1, sel.game, sel.gun, gun.yOffset));
    p.steps = static_cast<uint8_t>(gun.times);
    p.enable = gun.enable ? 1 : 0;
    p.cursorBack = gun.cursorBack ? 1 : 0;
    p.slot = static_cast<uint8_t>(slot);
    return p;
}

PressGunFrames pressGunFrames(const std::array<uint8_t, 4>& optionsRead, const PressGunParams& p) {
    PressGunFrames f{optionsRead, {}};
    f.options[3] = p.enable != 0 ? (optionsRead[3] | kEnableBit) : (optionsRead[3] & ~kEnableBit);
    const uint8_t y = optionsRead[2] != 0 ? static_cast<uint8_t>(-p.yOffset) : p.yOffset;
    f.sensitivity = {p.cursorBack, p.steps, p.xOffset, y, p.slot};
    return f;
}

PressGunOps::PressGunOps(Hid_Thread& hid) : hid_(hid) {}

bool PressGunOps::setPressGun(const PressGunParams& params) {
    std::array<uint8_t, 4> options{};
    hid_.hid_83H_GetKeyboardoption(options[0], options[1], options[2], options[3]);
    if (!hid_.lastReadOk()) {
        qCDebug(lcOps).noquote() << QStringLiteral("cmd Failed 0C");
        return false;
    }
    const PressGunFrames f = pressGunFrames(options, params);
    hid_.hid_03H_SetKeyboardoption(f.options[0], f.options[1], f.options[2], f.options[3]);
    const auto& s = f.sensitivity;
    hid_.hid_04H_SetButtonSensitivity(s[0], s[1], s[2], s[3], s[4]);
    return true;
}
