#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "DeviceKind.h"

// The commands of the mouse and of the keyboard, said once for the link that sends them, the
// simulated devices that answer them and the tests that drive them all: whether the device
// settles after the command (it reports ready when done, and the link waits for that), and how
// many payload bytes follow the frame (written after a command that writes, read after one
// that reads).
namespace commandtable {

enum class Payload : uint8_t {
    Fixed,     // `length` bytes
    FromP2,    // the frame's P2 says how many (the indicator colours: 4 or 24)
    ColorsP1,  // 4 bytes when P1 (the colour type) is 2, else 24
};

struct Command {
    uint8_t code;
    const char* name;
    bool settle;
    Payload payload;
    int length;  // Fixed: the bytes; otherwise the most there can be
};

using Params = std::array<uint8_t, 6>;  // P1..P6

// Every command of `kind`, writes and reads, those both share included.
const std::vector<Command>& commands(DeviceKind kind);
// The command of `kind` with `code`; null for a code the device does not take.
const Command* find(DeviceKind kind, uint8_t code);
// The payload bytes of the command `code` sent with `params`; 0 for an unknown code.
int payloadLength(DeviceKind kind, uint8_t code, const Params& params);
bool settles(DeviceKind kind, uint8_t code);

// The setting a command that writes carries, as the window names it to the user when the
// device did not take it: "reportRate", "dpiStages", "dpiStage", "indicatorColors",
// "lighting", "buttons", "macro", "pressGun", "profile", "keyboard"; null for a command that
// only reads or a code the device does not take.
const char* settingOf(DeviceKind kind, uint8_t code);

}  // namespace commandtable
