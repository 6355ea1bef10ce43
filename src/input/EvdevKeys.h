#pragma once

#include <cstdint>

namespace x7input {

// Linux input key codes (linux/input-event-codes.h) the translation treats specially.
constexpr uint16_t kEvdevLeftCtrl = 29;
constexpr uint16_t kEvdevLeftAlt = 56;
constexpr uint16_t kEvdevRightCtrl = 97;
constexpr uint16_t kEvdevSysRq = 99;  // Print Screen
constexpr uint16_t kEvdevRightAlt = 100;
constexpr uint16_t kEvdevPause = 119;
// X servers number keys by their Linux key code plus 8.
constexpr int kXKeycodeOffset = 8;

struct ScanCode {
    uint8_t scan = 0;  // scan code set 1; 0 when the key has none
    bool extended = false;
};

// The scan code and extended flag a PC keyboard key has on Windows, for its Linux key code.
ScanCode evdevToScan(uint16_t evdevCode);

// A key event in the words of the Windows low-level keyboard hook.
struct HookKeyEvent {
    uint32_t scanCode = 0;
    uint32_t flags = 0;  // kKeyFlag* bits
    bool isDown = false;
};

// Turns Linux key events into the hook's words, keeping what Windows derives from the modifiers
// held: the Alt-down flag, and the codes the keyboard itself sends for Alt+Print Screen (54) and
// Ctrl+Pause (46 extended).
class EvdevKeyTranslator {
public:
    HookKeyEvent translate(uint16_t evdevCode, bool isDown);
    // For X key codes, which are Linux key codes + 8; codes below 8 have no key.
    HookKeyEvent translateXKeycode(int xKeycode, bool isDown);

private:
    bool altDown() const { return leftAlt_ || rightAlt_; }
    bool ctrlDown() const { return leftCtrl_ || rightCtrl_; }

    bool leftAlt_ = false;
    bool rightAlt_ = false;
    bool leftCtrl_ = false;
    bool rightCtrl_ = false;
};

// X buttons 1, 2 and 3 (left, middle, right) as the Windows mouse messages of their press or
// release; 0 for every other button (the wheel is 4 to 7, the extra buttons 8 and up).
uint32_t xButtonMessage(int button, bool isDown);

}  // namespace x7input
