#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "Expected.h"

class HidLink;

namespace keyboardreport {

#pragma pack(push, 1)
// 88H / 08H: the keyboard's lighting.
struct LedType {
    uint8_t effect = 0;
    uint8_t speed = 0;
    uint8_t light = 0;
    uint8_t color = 0;
    uint8_t direction = 0;
};
struct LedTypeReply {
    uint8_t command;
    uint8_t unused;
    LedType led;
    uint8_t checksum;
};
static_assert(sizeof(LedTypeReply) == 8);

// 94H / 14H: one colour of the keyboard's table.
struct Color {
    uint8_t r = 0, g = 0, b = 0;
};
struct ColorReply {
    uint8_t command;
    uint8_t unused;
    uint8_t index;
    Color color;
    uint8_t unused2;
    uint8_t checksum;
};
static_assert(sizeof(ColorReply) == 8);

// 80H: the firmware version, major and minor.
struct VersionReply {
    uint8_t command;
    uint8_t major;
    uint8_t minor;
    uint8_t unused[4];
    uint8_t checksum;
};
static_assert(sizeof(VersionReply) == 8);

// Four bytes in R1..R4: the keyboard options (83H) and the button sensitivity (84H).
struct FourBytesReply {
    uint8_t command;
    std::array<uint8_t, 4> bytes;
    uint8_t unused[2];
    uint8_t checksum;
};
static_assert(sizeof(FourBytesReply) == 8);
#pragma pack(pop)

constexpr int kMatrixBytes = 512;
constexpr int kKeysOnOffBytes = 21;
constexpr int kMacroBytes = 192;
constexpr int kPictureBytes = 512;

}  // namespace keyboardreport

// The keyboard's commands and those it shares with the mouse, each named for what it does.
// A command that writes answers whether it was handed to the link; one that reads answers its
// value or its failure.
class KeyboardCommands {
public:
    explicit KeyboardCommands(HidLink& link) : link_(link) {}

    bool setReportRate(uint8_t code);
    bool setCurrentProfile(uint8_t profile);
    bool setOptions(const std::array<uint8_t, 4>& bytes);
    bool setSensitivity(const std::array<uint8_t, 4>& values, uint8_t index);
    bool setControlIndicatorLight(uint8_t effect, uint8_t frequency);
    bool setLedType(uint8_t option, const keyboardreport::LedType& led);
    bool setMode(uint8_t mode);
    // The blocks hold as many bytes as the command carries (see keyboardreport).
    bool setKeyMatrix(const std::vector<uint8_t>& matrix);
    bool setKeysOnOff(const std::vector<uint8_t>& keys);
    bool setMacro(uint8_t macroId, const std::vector<uint8_t>& macro);
    bool setUserPicture(uint8_t index, uint8_t option, const std::vector<uint8_t>& picture);
    bool restoreFactorySettings();
    bool setColor(uint8_t index, const keyboardreport::Color& color);

    Expected<uint8_t> readReportRate();
    Expected<uint8_t> readCurrentProfile();
    // "major.MINOR" in hexadecimal, as the keyboard's about box shows it.
    Expected<QString> readFirmwareVersion();
    Expected<std::array<uint8_t, 4>> readOptions();
    Expected<std::array<uint8_t, 4>> readSensitivity();
    Expected<keyboardreport::LedType> readLedType();
    Expected<uint8_t> readMode();
    Expected<std::vector<uint8_t>> readKeyMatrix();
    Expected<std::vector<uint8_t>> readKeysOnOff();
    Expected<std::vector<uint8_t>> readMacro(uint8_t macroId);
    Expected<std::vector<uint8_t>> readUserPicture(uint8_t index);
    Expected<keyboardreport::Color> readColor(uint8_t index);

private:
    HidLink& link_;
};
