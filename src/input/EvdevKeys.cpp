#include "EvdevKeys.h"

#include <array>

#include "KeyTables.h"
#include "MouseButtons.h"

namespace x7input {

namespace {

struct EvdevRow {
    uint16_t evdev;
    ScanCode code;
};

constexpr ScanCode S(uint8_t scan) {
    return {scan, false};
}
constexpr ScanCode E(uint8_t scan) {
    return {scan, true};
}

// Linux key codes 1 to 83 are the scan codes of set 1 themselves (Escape to keypad Delete),
// except Right Shift and Num Lock, which Windows flags as extended. The rest follow, including
// the media keys: their extended scan codes keep them apart from the letters that share the
// scan byte.
// clang-format off
constexpr std::array<EvdevRow, 64> kEvdevRows = {{
    {54, E(0x36)},   // Right Shift
    {69, E(0x45)},   // Num Lock
    {86, S(0x56)},   // the key left of Z on ISO boards
    {87, S(0x57)},   // F11
    {88, S(0x58)},   // F12
    {89, S(0x73)},   // Ro
    {92, S(0x79)},   // Henkan
    {93, S(0x70)},   // Katakana/Hiragana
    {94, S(0x7B)},   // Muhenkan
    {96, E(0x1C)},   // keypad Enter
    {97, E(0x1D)},   // Right Ctrl
    {98, E(0x35)},   // keypad /
    {99, E(0x37)},   // Print Screen
    {100, E(0x38)},  // Right Alt
    {102, E(0x47)},  // Home
    {103, E(0x48)},  // Up
    {104, E(0x49)},  // Page Up
    {105, E(0x4B)},  // Left
    {106, E(0x4D)},  // Right
    {107, E(0x4F)},  // End
    {108, E(0x50)},  // Down
    {109, E(0x51)},  // Page Down
    {110, E(0x52)},  // Insert
    {111, E(0x53)},  // Delete
    {113, E(0x20)},  // Mute
    {114, E(0x2E)},  // Volume Down
    {115, E(0x30)},  // Volume Up
    {116, E(0x5E)},  // Power
    {117, S(0x59)},  // keypad =
    {119, S(0x45)},  // Pause
    {121, S(0x7E)},  // keypad , (Brazil)
    {124, S(0x7D)},  // Yen
    {125, E(0x5B)},  // Left Windows
    {126, E(0x5C)},  // Right Windows
    {127, E(0x5D)},  // Menu
    {128, E(0x68)},  // Browser Stop
    {140, E(0x21)},  // Calculator
    {142, E(0x5F)},  // Sleep
    {143, E(0x63)},  // Wake
    {155, E(0x6C)},  // Mail
    {156, E(0x66)},  // Favourites
    {157, E(0x6B)},  // My Computer
    {158, E(0x6A)},  // Browser Back
    {159, E(0x69)},  // Browser Forward
    {163, E(0x19)},  // Next Track
    {164, E(0x22)},  // Play/Pause
    {165, E(0x10)},  // Previous Track
    {166, E(0x24)},  // Stop
    {172, E(0x32)},  // Browser Home
    {173, E(0x67)},  // Browser Refresh
    {183, S(0x64)},  // F13
    {184, S(0x65)},  // F14
    {185, S(0x66)},  // F15
    {186, S(0x67)},  // F16
    {187, S(0x68)},  // F17
    {188, S(0x69)},  // F18
    {189, S(0x6A)},  // F19
    {190, S(0x6B)},  // F20
    {191, S(0x6C)},  // F21
    {192, S(0x6D)},  // F22
    {193, S(0x6E)},  // F23
    {194, S(0x76)},  // F24
    {217, E(0x65)},  // Browser Search
    {226, E(0x6D)},  // Media Select
}};
// clang-format on

}  // namespace

ScanCode evdevToScan(uint16_t evdevCode) {
    for (const EvdevRow& row : kEvdevRows)
        if (row.evdev == evdevCode)
            return row.code;
    if (evdevCode >= 1 && evdevCode <= 83)
        return S(static_cast<uint8_t>(evdevCode));
    return {};
}

HookKeyEvent EvdevKeyTranslator::translate(uint16_t evdevCode, bool isDown) {
    switch (evdevCode) {
        case kEvdevLeftAlt:
            leftAlt_ = isDown;
            break;
        case kEvdevRightAlt:
            rightAlt_ = isDown;
            break;
        case kEvdevLeftCtrl:
            leftCtrl_ = isDown;
            break;
        case kEvdevRightCtrl:
            rightCtrl_ = isDown;
            break;
        default:
            break;
    }
    ScanCode code = evdevToScan(evdevCode);
    if (evdevCode == kEvdevSysRq && altDown())
        code = S(0x54);
    if (evdevCode == kEvdevPause && ctrlDown())
        code = E(0x46);

    HookKeyEvent event;
    event.scanCode = code.scan;
    event.isDown = isDown;
    if (code.extended)
        event.flags |= kKeyFlagExtended;
    if (altDown())
        event.flags |= kKeyFlagAltDown;
    if (!isDown)
        event.flags |= kKeyFlagUp;
    return event;
}

HookKeyEvent EvdevKeyTranslator::translateXKeycode(int xKeycode, bool isDown) {
    // Codes without a Linux key go through as key 0, which has no scan code.
    if (xKeycode < kXKeycodeOffset || xKeycode > 0xFFFF)
        xKeycode = kXKeycodeOffset;
    return translate(static_cast<uint16_t>(xKeycode - kXKeycodeOffset), isDown);
}

uint32_t xButtonMessage(int button, bool isDown) {
    switch (button) {
        case 1:
            return isDown ? kWmLButtonDown : kWmLButtonUp;
        case 2:
            return isDown ? kWmMButtonDown : kWmMButtonUp;
        case 3:
            return isDown ? kWmRButtonDown : kWmRButtonUp;
        default:
            return 0;
    }
}

}  // namespace x7input
