#include "InputCore.h"

#include "MouseButtons.h"

namespace x7input {

uint8_t InputCore::usageForKey(uint32_t scanCode, uint32_t flags) const {
    const uint8_t scan = scanCode <= 0xFF ? static_cast<uint8_t>(scanCode) : 0;
    const bool extended = (flags & kKeyFlagExtended) != 0;
    uint8_t vk = tables_.scanToVk(scanKey(scan, extended));
    // Ctrl+Break arrives as an extended Scroll Lock, Alt+Print Screen as scan code 54: both are
    // reported as the keys printed on the keycap.
    if (scan == 0x46 && extended)
        vk = kVkPause;
    if (scan == 0x54 && (flags & kKeyFlagAltDown) != 0)
        vk = kVkSnapshot;
    return vk != 0 ? tables_.vkToUsage(vk) : 0;
}

uint8_t InputCore::keyEvent(uint32_t scanCode, uint32_t flags, bool isDown) {
    const uint8_t usage = usageForKey(scanCode, flags);
    // Auto-repeat presses find the key already down and report nothing.
    if (usage == 0 || (keyDown_[usage] != 0) == isDown)
        return 0;
    keyDown_[usage] = isDown ? 1 : 0;
    if (keyboardCallback_)
        keyboardCallback_(usage, isDown, keyboardContext_);
    return usage;
}

uint8_t InputCore::mouseMessage(uint32_t message, int x, int y) {
    const MouseButtonReport report = mouseButtonForMessage(message);
    if (report.button == 0)
        return 0;
    if (mouseCallback_)
        mouseCallback_(report.button, report.isDown, x, y, mouseContext_);
    return report.button;
}

}  // namespace x7input
