#pragma once

// The two kinds of device in the device table, by their row: what the link, the stores and the
// pages need to know about each, said once.
enum class DeviceKind : int { Keyboard = 0, Mouse = 1 };

struct DeviceDescriptor {
    DeviceKind kind;
    const char* word;                // "keyboard", "mouse": how x7ctl names it
    int macroSlots;                  // slots of the device's macro memory
    int firstMacroId;                // the macro id of slot 0 in the download command
    int macroBufferSize;             // bytes of one macro slot
    const char* keyDefinitionGroup;  // profile group of the button definitions
};

constexpr DeviceDescriptor kKeyboardDevice{DeviceKind::Keyboard, "keyboard", 35, 0, 192,
                                           "keydefine/"};
constexpr DeviceDescriptor kMouseDevice{DeviceKind::Mouse, "mouse", 12, 1, 128, "keydefine_X7/"};

constexpr int deviceRow(DeviceKind kind) {
    return static_cast<int>(kind);
}

// The descriptor of a device-table row, or null for a row that is neither.
constexpr const DeviceDescriptor* deviceDescriptor(int row) {
    return row == deviceRow(DeviceKind::Keyboard) ? &kKeyboardDevice
           : row == deviceRow(DeviceKind::Mouse)  ? &kMouseDevice
                                                  : nullptr;
}
