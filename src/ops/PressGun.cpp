#include "PressGun.h"

#include <QDebug>

#include "GunData.h"
#include "Hid_Thread.h"
#include "X7Log.h"

namespace {
constexpr uint8_t kEnableBit = 0x08;
constexpr int kGames = 3;
constexpr int kOffsetMax = 127;

// The vertical offsets of the first preset set: per gun in game 0, one value in the others.
constexpr std::array<uint8_t, GunData::kGuns> kPresetGame0{27, 8,  12, 11, 10, 12,
                                                           12, 12, 25, 40, 5,  5};
constexpr uint8_t kPresetOthers = 5;

// A whole number within lo..hi, else the fallback, as the page takes stored values.
int storedNumber(const QVariant& v, int fallback, int lo, int hi) {
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (!ok || d != static_cast<int>(d) || d < lo || d > hi)
        return fallback;
    return static_cast<int>(d);
}
}  // namespace

PressGunParams pressGunForSlot(const GunData& guns, int slot) {
    const QVariantList record = guns.getSelGundata(slot);
    int game = 0, gun = slot;
    if (record.size() >= 4) {
        game = storedNumber(record[0], 0, 0, kGames - 1);
        gun = storedNumber(record[1], 0, 0, GunData::kGuns - 1);
    }
    // The built-in table: x 0, times 1, enable and cursor return on.
    PressGunParams p;
    p.steps = 1;
    p.enable = 1;
    p.cursorBack = 1;
    const QVariantList table = guns.getGundata(game);
    if (table.size() >= GunData::kGuns * GunData::kGunValues) {
        const int at = gun * GunData::kGunValues;
        p.xOffset = static_cast<uint8_t>(storedNumber(table[at + 2], 0, -128, 255));
        p.steps = static_cast<uint8_t>(storedNumber(table[at + 4], 1, 0, kOffsetMax));
        p.enable = static_cast<uint8_t>(storedNumber(table[at + 5], 1, 0, 1));
        p.cursorBack = static_cast<uint8_t>(storedNumber(table[at + 6], 1, 0, 1));
    }
    p.yOffset = game == 0 ? kPresetGame0[gun] : kPresetOthers;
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
