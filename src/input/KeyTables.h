#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace x7input {

// Flags of a key event, bit for bit those of the Windows low-level keyboard hook
// (LLKHF_EXTENDED, LLKHF_ALTDOWN, LLKHF_UP), so both platforms feed the core the same words.
constexpr uint32_t kKeyFlagExtended = 0x01;
constexpr uint32_t kKeyFlagAltDown = 0x20;
constexpr uint32_t kKeyFlagUp = 0x80;

// The key of the scan-code table: scan code (set 1) in the high byte, extended flag in bit 0.
constexpr uint16_t scanKey(uint8_t scan, bool extended) {
    return static_cast<uint16_t>(scan * 256 + (extended ? 1 : 0));
}

struct ScanToVkRow {
    uint16_t key;  // scanKey(scan, extended)
    uint8_t vk;    // Windows virtual-key code
};
struct VkToUsageRow {
    uint8_t vk;
    uint8_t usage;  // USB HID usage, Keyboard/Keypad page
};

// A US layout under Windows, plus the private code 0x0E for keypad Enter so that it stays apart
// from the main Enter key (0x0D).
extern const std::array<ScanToVkRow, 105> kScanToVkRows;
// The row for the backslash key (0xDC) holds the usage of layout flag 0.
extern const std::array<VkToUsageRow, 121> kVkToUsageRows;

constexpr uint8_t kVkBackslash = 0xDC;
constexpr uint8_t kUsageBackslash = 0x31;  // Keyboard \ and |
constexpr uint8_t kUsageNonUsHash = 0x32;  // Keyboard Non-US # and ~
constexpr uint8_t kVkPause = 0x13;
constexpr uint8_t kVkSnapshot = 0x2C;

// Both lookup tables, built once for one layout flag. A key without an entry yields 0.
class KeyTables {
public:
    // layoutFlag 0 gives the backslash key usage 0x31, any other value 0x32.
    explicit KeyTables(uint8_t layoutFlag = 0);

    uint8_t scanToVk(uint16_t key) const;
    uint8_t vkToUsage(uint8_t vk) const { return usageByVk_[vk]; }
    uint8_t layoutFlag() const { return layoutFlag_; }

    size_t scanToVkSize() const;
    size_t vkToUsageSize() const;

private:
    // Indexed by scan * 2 + extended: the whole key space of scan codes 0..FF.
    std::array<uint8_t, 512> vkByKey_{};
    std::array<uint8_t, 256> usageByVk_{};
    uint8_t layoutFlag_ = 0;
};

}  // namespace x7input
