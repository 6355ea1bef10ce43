#pragma once

#include <array>
#include <cstdint>

#include "KeyTables.h"

namespace x7input {

// Called with a key's USB HID usage each time its state changes.
using KeyboardCallback = void (*)(uint8_t usage, bool isDown, void* context);
// Called with the button code and the pointer position in screen coordinates.
using MouseCallback = void (*)(uint8_t button, bool isDown, int x, int y, void* context);

// Turns low-level key events and mouse messages into the reports the scene gets. Every platform
// feeds the same two entry points, so the tables, the overrides and the key-state filter behave
// alike everywhere. No allocation and no locking: it runs on the thread that receives the events
// and only looks up tables.
class InputCore {
public:
    explicit InputCore(uint8_t layoutFlag = 0) : tables_(layoutFlag) {}

    // Rebuilds the tables for a layout flag. The key states stay as they are.
    void setLayout(uint8_t layoutFlag) { tables_ = KeyTables(layoutFlag); }
    const KeyTables& tables() const { return tables_; }

    void setKeyboardCallback(KeyboardCallback callback, void* context) {
        keyboardCallback_ = callback;
        keyboardContext_ = context;
    }
    void setMouseCallback(MouseCallback callback, void* context) {
        mouseCallback_ = callback;
        mouseContext_ = context;
    }

    // A key event as the Windows hook sees it: scan code (set 1; anything above 0xFF counts as
    // 0), flags (kKeyFlag*) and whether it is a press (auto-repeat presses included). Returns
    // the usage reported, or 0 when the event changed nothing.
    uint8_t keyEvent(uint32_t scanCode, uint32_t flags, bool isDown);

    // A mouse message (WM_*BUTTON*) at a screen position. Reported every time, unfiltered.
    // Returns the button code reported, or 0.
    uint8_t mouseMessage(uint32_t message, int x, int y);

    // The usage a key event stands for, without touching any state.
    uint8_t usageForKey(uint32_t scanCode, uint32_t flags) const;

    bool isKeyDown(uint8_t usage) const { return keyDown_[usage] != 0; }

private:
    KeyTables tables_;
    std::array<uint8_t, 256> keyDown_{};
    KeyboardCallback keyboardCallback_ = nullptr;
    void* keyboardContext_ = nullptr;
    MouseCallback mouseCallback_ = nullptr;
    void* mouseContext_ = nullptr;
};

// Whether a keyboard hook call is a press: HC_ACTION (0) with WM_KEYDOWN or WM_SYSKEYDOWN.
constexpr bool isKeyDownMessage(int code, uintptr_t message) {
    return code == 0 && (message == 0x100 || message == 0x104);
}

}  // namespace x7input
