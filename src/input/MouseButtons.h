#pragma once

#include <cstdint>

namespace x7input {

// Windows mouse messages, the words both platforms hand the core.
constexpr uint32_t kWmLButtonDown = 0x201;
constexpr uint32_t kWmLButtonUp = 0x202;
constexpr uint32_t kWmLButtonDblClk = 0x203;
constexpr uint32_t kWmRButtonDown = 0x204;
constexpr uint32_t kWmRButtonUp = 0x205;
constexpr uint32_t kWmRButtonDblClk = 0x206;
constexpr uint32_t kWmMButtonDown = 0x207;
constexpr uint32_t kWmMButtonUp = 0x208;

// Button codes of the key-name table.
constexpr uint8_t kButtonLeft = 0xF0;
constexpr uint8_t kButtonRight = 0xF1;
constexpr uint8_t kButtonMiddle = 0xF2;

struct MouseButtonReport {
    uint8_t button = 0;  // 0: the message is not reported
    bool isDown = false;
};

// The button a mouse message reports. Presses and releases of left, right and middle only:
// double clicks, moves, the wheel and the extra buttons report nothing.
MouseButtonReport mouseButtonForMessage(uint32_t message);

}  // namespace x7input
