#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What one of the mouse's sixteen buttons does, and the four bytes the key matrix holds for it.
namespace buttons {

constexpr int kButtons = 16;
constexpr int kMacroSlots = 12;

// One button's entry of the key matrix as the mouse stores it.
struct KeyCode {
    uint8_t type = 0;  // the function
    uint8_t p1 = 0;
    uint8_t p2 = 0;
    uint8_t p3 = 0;
    bool operator==(const KeyCode& o) const {
        return type == o.type && p1 == o.p1 && p2 == o.p2 && p3 == o.p3;
    }
    bool operator!=(const KeyCode& o) const { return !(*this == o); }
};
static_assert(sizeof(KeyCode) == 4, "a key matrix entry is four bytes");
using Matrix = std::array<KeyCode, kButtons>;

// Function bytes of a key code.
namespace type {
constexpr uint8_t kKey = 0x00;  // a key, a combination, or (all zero) nothing
constexpr uint8_t kMouse = 0x01;
constexpr uint8_t kMedia = 0x03;
constexpr uint8_t kScroll = 0x04;
constexpr uint8_t kDpi = 0x07;
constexpr uint8_t kGunSwitch = 0x08;
constexpr uint8_t kMacro = 0x09;
constexpr uint8_t kFire = 0x0A;
constexpr uint8_t kLightSwitch = 0x0B;  // the gun trigger in a gun matrix
}  // namespace type

enum class Kind { Off, Key, Combo, Media, Mouse, Macro, Fire, GunSwitch, LightSwitch, Raw };

enum class MacroMode : uint8_t { Times = 0, Repeat = 1, WhileHeld = 2 };

struct Assignment {
    Kind kind = Kind::Off;
    // Key: the key; Combo: the modifier bits and up to two keys (0: none); Fire: the key or
    // mouse button fired (0xF0..0xF4).
    uint8_t modifiers = 0;
    uint8_t key = 0;
    uint8_t key2 = 0;
    uint16_t media = 0;  // the consumer usage
    int mouse = 0;       // index into mouseFunctions()
    int macroSlot = 0;   // 1..12
    MacroMode macroMode = MacroMode::Times;
    uint8_t fireSpeed = 10;  // the byte: 10 fastest .. 255 slowest
    uint8_t fireShots = 10;
    int gun = 0;  // 0 loop switch, 1 two-gun loop, 2 three-gun loop
    KeyCode raw;  // Raw: a code the program has no name for, kept as it is
    bool operator==(const Assignment& o) const;
};

KeyCode encode(const Assignment& a);
// Every code decodes, and encodes back to the same four bytes: a code that is not one the
// pages write (a byte where they write 0, an unknown function) stays Raw.
Assignment decode(const KeyCode& code);

// The fire key's speed as the page's slider holds it (0 slowest .. 7 fastest) and back.
uint8_t fireSpeedByte(int position);
int fireSpeedPosition(uint8_t speedByte);

struct MouseFunction {
    const char* name;  // as x7ctl takes and prints it after "mouse" or "dpi"
    KeyCode code;
    bool dpi;  // a DPI function: written "dpi +"
};
// In the key page's order: the five buttons, triple click, DPI +, -, switch, scroll up, down.
const std::vector<MouseFunction>& mouseFunctions();

struct MediaKey {
    const char* name;
    uint16_t usage;
};
const std::vector<MediaKey>& mediaKeys();

// The mouse-button sources of a fire key, in the page's order.
const std::vector<const char*>& fireButtonNames();

// The modifier names in bit order (bit 0 "L Ctrl" ... bit 7 "R Win").
const std::vector<const char*>& modifierNames();
const std::vector<const char*>& gunNames();
const std::vector<const char*>& macroModeNames();

// The slot (1 ... 12) for a macro put on a button. The mouse keeps one macro per slot for all
// profiles, so a slot is told apart by every profile's buttons: the macro's own slot (`held`,
// 0 for none) when it has one, else the lowest slot no button plays in any of `profiles`
// except the button being changed (`button` of `profiles[profile]`). Nothing when all twelve
// are played.
std::optional<int> macroSlotFor(int held, const std::vector<Matrix>& profiles, int profile,
                                int button);

// Whether some button still clicks left: giving the last one another function leaves a
// mouse that cannot click.
bool hasLeftClick(const Matrix& keys);

// The key matrix a profile falls back on when neither it nor the factory file holds a button.
const Matrix& builtInDefaults();

// x7ctl's words for an assignment and back: "key F5", "combo "L Ctrl" C", "media Play/Pause",
// "mouse back", "dpi +", "macro NAME", "fire", "gun loop", "light", "off", "raw 0C 01 02 03".
// A macro is named by the caller, who knows the library (`macroName`, empty when unknown).
QStringList describe(const Assignment& a, const QString& macroName = QString());
// The same words on one line, a word with a space in quotes, as a shell takes them back.
QString describeLine(const Assignment& a, const QString& macroName = QString());
struct Parsed {
    Assignment assignment;
    QString macroName;  // Macro: the macro the words name; the caller finds its slot
    int macroCount = -1;
};
std::optional<Parsed> parse(const QStringList& words, QString* error);

// A key by its name, as macro lines spell it; any case when only one name matches.
std::optional<uint8_t> keyNamed(const QString& name);

}  // namespace buttons
