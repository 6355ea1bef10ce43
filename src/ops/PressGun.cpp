#include "PressGun.h"

#include <QDebug>

#include "Hid_Thread.h"
#include "X7Log.h"

namespace {
constexpr uint8_t kEnableBit = 0x08;
}

PressGunFrames pressGunFrames(const std::array<uint8_t, 4>& optionsRead, const PressGunParams& p) {
    PressGunFrames f{optionsRead, {}};
    f.options[3] = p.enable != 0 ? (optionsRead[3] | kEnableBit) : (optionsRead[3] & ~kEnableBit);
    const uint8_t y = optionsRead[2] != 0 ? static_cast<uint8_t>(-p.yOffset) : p.yOffset;
    f.sensitivity = {p.cursorBack, p.steps, p.xOffset, y, p.slot};
    return f;
}

PressGunOps::PressGunOps(Hid_Thread& hid) : hid_(hid) {}

void PressGunOps::setPressGun(const PressGunParams& params) {
    std::array<uint8_t, 4> options{};
    hid_.hid_83H_GetKeyboardoption(options[0], options[1], options[2], options[3]);
    if (!hid_.lastReadOk()) {
        qCDebug(lcOps).noquote() << QStringLiteral("cmd Failed 0C");
        return;
    }
    const PressGunFrames f = pressGunFrames(options, params);
    hid_.hid_03H_SetKeyboardoption(f.options[0], f.options[1], f.options[2], f.options[3]);
    const auto& s = f.sensitivity;
    hid_.hid_04H_SetButtonSensitivity(s[0], s[1], s[2], s[3], s[4]);
}
