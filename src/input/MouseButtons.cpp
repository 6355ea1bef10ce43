#include "MouseButtons.h"

#include <array>

namespace x7input {

namespace {
// Indexed by message - WM_LBUTTONDOWN.
constexpr std::array<MouseButtonReport, 8> kButtonTable = {{
    {kButtonLeft, true},
    {kButtonLeft, false},
    {0, false},  // left double click
    {kButtonRight, true},
    {kButtonRight, false},
    {0, false},  // right double click
    {kButtonMiddle, true},
    {kButtonMiddle, false},
}};
}  // namespace

MouseButtonReport mouseButtonForMessage(uint32_t message) {
    if (message < kWmLButtonDown || message > kWmMButtonUp)
        return {};
    return kButtonTable[message - kWmLButtonDown];
}

}  // namespace x7input
