#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Expected.h"

class HidLink;

// The X7 mouse's reports, a named field per byte. Each reply frame is R0 (the command echoed)
// to R7 (the device's checksum); the structs are copied from it whole.
namespace mousereport {

#pragma pack(push, 1)
// 83H / 03H: the function options. The sensor type says which DPI table the sensor takes; the
// other bytes are the device's own (the press gun's enable flag sits in option2's bit 3).
struct FunctionOptions {
    uint8_t sensorType = 0;
    uint8_t rate = 0;
    uint8_t option1 = 0;
    uint8_t option2 = 0;
};
struct FunctionOptionsReply {
    uint8_t command;
    FunctionOptions options;
    uint8_t unused[2];
    uint8_t checksum;
};
static_assert(sizeof(FunctionOptionsReply) == 8);

// 87H / 07H: the logo LED's instruct function; option1 0 means the DPI indicator takes
// palette ids rather than RGB colours.
struct LedInstruct {
    uint8_t option1 = 0;
    uint8_t option2 = 0;
    uint8_t option3 = 0;
};
struct LedInstructReply {
    uint8_t command;
    uint8_t type;
    LedInstruct instruct;
    uint8_t unused[2];
    uint8_t checksum;
};
static_assert(sizeof(LedInstructReply) == 8);

// 8DH / 0DH: the lighting effect and its two options.
struct Lighting {
    uint8_t effect = 0;
    uint8_t option1 = 0;
    uint8_t option2 = 0;
};
struct LightingReply {
    uint8_t command;
    Lighting lighting;
    uint8_t unused[3];
    uint8_t checksum;
};
static_assert(sizeof(LightingReply) == 8);

// A reply that carries one value in R1: the report rate, the current profile, the current
// DPI stage.
struct ByteReply {
    uint8_t command;
    uint8_t value;
    uint8_t unused[5];
    uint8_t checksum;
};
static_assert(sizeof(ByteReply) == 8);

// 84H / 04H: the press gun's parameters of one fire key.
struct Sensitivity {
    uint8_t cursorBack = 0;
    uint8_t steps = 0;
    uint8_t xOffset = 0;
    uint8_t yOffset = 0;
    uint8_t slot = 0;  // written only: the read answers the four values
};
struct SensitivityReply {
    uint8_t command;
    uint8_t cursorBack;
    uint8_t steps;
    uint8_t xOffset;
    uint8_t yOffset;
    uint8_t unused[2];
    uint8_t checksum;
};
static_assert(sizeof(SensitivityReply) == 8);
#pragma pack(pop)

constexpr int kStages = 8;
constexpr int kMatrixBytes = 64;
constexpr int kMacroBytes = 128;
// Colour types of the indicator: 0 and 1 carry RGB triples (24 bytes), 2 palette ids (4).
constexpr uint8_t kColorTypePalette = 2;

// 91H / 11H: how many stages the mouse has, and one stage code each.
struct DpiStages {
    uint8_t stageCount = 0;
    std::array<uint8_t, kStages> codes{};
};
using KeyMatrix = std::array<uint8_t, kMatrixBytes>;
using Macro = std::array<uint8_t, kMacroBytes>;

}  // namespace mousereport

// The X7 mouse's commands, and those it shares with the keyboard, each named for what it
// does. A command that writes answers whether it was handed to the link (its transfer's own
// outcome is counted by the link); a command that reads answers its value or its failure.
class MouseCommands {
public:
    explicit MouseCommands(HidLink& link) : link_(link) {}

    bool setReportRate(uint8_t code);
    bool setCurrentProfile(uint8_t profile);
    bool setFunctionOptions(const mousereport::FunctionOptions& options);
    // The same four option bytes written back without the settle wait, as the press gun
    // does after reading them.
    bool setOptionBytes(const mousereport::FunctionOptions& options);
    bool setSensitivity(const mousereport::Sensitivity& sensitivity);
    bool setLedInstruct(uint8_t type, const mousereport::LedInstruct& instruct);
    bool setCurrentDpiStage(uint8_t stage);
    bool setLighting(const mousereport::Lighting& lighting);
    // `block` holds 24 bytes; the palette type sends its first 4.
    bool setIndicatorColors(uint8_t type, const std::array<uint8_t, 24>& block);
    bool setDpiStages(const mousereport::DpiStages& stages);
    bool setKeyMatrix(uint8_t number, const mousereport::KeyMatrix& matrix);
    bool setMacro(uint8_t slot, const mousereport::Macro& macro);

    Expected<uint8_t> readReportRate();
    Expected<uint8_t> readCurrentProfile();
    Expected<mousereport::FunctionOptions> readFunctionOptions();
    Expected<mousereport::Sensitivity> readSensitivity();
    Expected<mousereport::LedInstruct> readLedInstruct(uint8_t type);
    Expected<uint8_t> readCurrentDpiStage();
    Expected<mousereport::Lighting> readLighting();
    // 4 bytes for the palette type, 24 for the others.
    Expected<std::vector<uint8_t>> readIndicatorColors(uint8_t type);
    Expected<mousereport::DpiStages> readDpiStages();
    // The normal matrix (matrix 1), the only one the mouse answers.
    Expected<mousereport::KeyMatrix> readKeyMatrix();
    Expected<mousereport::Macro> readMacro(uint8_t slot);

private:
    HidLink& link_;
};
