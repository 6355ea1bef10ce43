/*
 * Edits the button matrix: each button holds a four-byte code (type, p1, p2, p3). refresh loads
 * the factory defaults and the stored codes from a ButtonsPort. assignment decodes a code into the
 * named fields the page edits, and assign checks such fields and encodes them back through
 * buttons::encode. apply and store hand the flat list of kButtons × 4 values to the port.
 * defaults_ backs the per-button and whole resets, and every change emits changed().
 */
#include "ButtonsPage.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>

#include "ButtonsPort.h"
#include "KeyNames.h"

namespace {

using buttons::KeyCode;

// Codes 0xF0 to 0xF4 are mouse buttons, not key usages. keyName and keyUsage refuse them, and a
// fire source in this range reads as a mouse button.
constexpr uint8_t kFirstMouseButton = 0xF0;
constexpr int kMouseButtons = 5;
// A gun switch keeps the gun's index plus 4 in p3, so gun 0 is p3 = 4.
constexpr int kGunLoopBase = 4;
constexpr int kValuesPerButton = 4;

// A value of a profile list (a string as read from the file, or a number) as a byte.
std::optional<uint8_t> byteOf(const QVariant& v) {
    // A boolean never reads as a byte. Any other value reads through its trimmed text, so " 12 "
    // and 12 both give 12, while "12.5", "-1" and "256" give nothing.
    if (v.metaType() == QMetaType::fromType<bool>())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d != std::floor(d) || d < 0 || d > 255)
        return std::nullopt;
    return static_cast<uint8_t>(d);
}

template <typename List>
QStringList namesOf(const List& list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

template <typename List>
int indexNamed(const List& names, const QString& name) {
    // The first matching index wins; -1 when nothing matches, which callers use to reject a name.
    for (size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<int>(i);
    return -1;
}

bool isMouseButton(uint8_t code) {
    return code >= kFirstMouseButton && code < kFirstMouseButton + kMouseButtons;
}

QString hex(uint8_t b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

// The page's gun functions: the three gun switches, then the light switch, which the factory
// gives a button and which shares the gun menu entry.
const std::vector<const char*>& gunFunctionNames() {
    // Built once, on first use. "light" comes last, so its index equals gunNames().size(), which
    // assign uses to tell a light switch from a gun switch.
    static const std::vector<const char*> t = [] {
        std::vector<const char*> names = buttons::gunNames();
        names.push_back("light");
        return names;
    }();
    return t;
}

}  // namespace

// Both matrices start at the built-in defaults, so the page shows sensible codes before refresh.
ButtonsPage::ButtonsPage(ButtonsPort& port, QObject* parent)
    : QObject(parent),
      port_(port),
      defaults_(buttons::builtInDefaults()),
      matrix_(buttons::builtInDefaults()) {}

QStringList ButtonsPage::kinds() const {
    return {QStringLiteral("key"),   QStringLiteral("mouse"), QStringLiteral("media"),
            QStringLiteral("combo"), QStringLiteral("macro"), QStringLiteral("fire"),
            QStringLiteral("gun"),   QStringLiteral("off")};
}

QStringList ButtonsPage::mouseFunctions() const {
    QStringList out;
    for (const buttons::MouseFunction& f : buttons::mouseFunctions())
        out << QString::fromLatin1(f.name);
    return out;
}

QStringList ButtonsPage::mediaKeys() const {
    QStringList out;
    for (const buttons::MediaKey& m : buttons::mediaKeys())
        out << QString::fromLatin1(m.name);
    return out;
}

QStringList ButtonsPage::modifiers() const {
    return namesOf(buttons::modifierNames());
}

QStringList ButtonsPage::macroModes() const {
    return namesOf(buttons::macroModeNames());
}

QStringList ButtonsPage::fireButtons() const {
    return namesOf(buttons::fireButtonNames());
}

QStringList ButtonsPage::gunFunctions() const {
    return namesOf(gunFunctionNames());
}

int ButtonsPage::fireSpeedMax() const {
    // The position of the fastest speed byte.
    return buttons::fireSpeedPosition(0);
}

void ButtonsPage::refresh() {
    defaults_ = buttons::builtInDefaults();
    // The factory list counts only whole: one bad value and the built-in defaults stand.
    const QVariantList factory = port_.factoryList();
    // A list shorter than kButtons × 4 values is ignored, and the loop stops at the first value
    // that is not a byte. Value i fills field i % 4 of button i / 4. For example, value 9 is p1 of
    // button 2.
    if (factory.size() >= buttons::kButtons * kValuesPerButton) {
        buttons::Matrix m;
        bool whole = true;
        for (int i = 0; whole && i < buttons::kButtons * kValuesPerButton; ++i) {
            const std::optional<uint8_t> b = byteOf(factory[i]);
            whole = b.has_value();
            if (whole) {
                // Treats a KeyCode as its four bytes in the order type, p1, p2, p3.
                uint8_t* entry = &m[i / kValuesPerButton].type;
                entry[i % kValuesPerButton] = *b;
            }
        }
        if (whole)
            defaults_ = m;
    }
    // A button's own values: a value that is no byte reads as 0, a button without four values
    // takes its default.
    for (int button = 0; button < buttons::kButtons; ++button) {
        const QVariantList stored = port_.storedButton(button);
        if (stored.size() < kValuesPerButton) {
            matrix_[button] = defaults_[button];
            continue;
        }
        // Values past the fourth are ignored.
        const auto at = [&stored](int i) { return byteOf(stored[i]).value_or(0); };
        matrix_[button] = KeyCode{at(0), at(1), at(2), at(3)};
    }
    emit changed();
}

QVariantMap ButtonsPage::assignment(int button) const {
    // Every field is present, blank or at its page default, so the page can read any field
    // whatever the kind. An invalid button gets just these.
    QVariantMap m{{QStringLiteral("kind"), QString()},
                  {QStringLiteral("key"), QString()},
                  {QStringLiteral("key2"), QString()},
                  {QStringLiteral("modifier"), QString()},
                  {QStringLiteral("mouse"), QString()},
                  {QStringLiteral("media"), QString()},
                  {QStringLiteral("macroSlot"), 0},
                  {QStringLiteral("macroMode"), QLatin1String(buttons::macroModeNames()[0])},
                  {QStringLiteral("fireButton"), QString()},
                  {QStringLiteral("fireKey"), QString()},
                  {QStringLiteral("fireSpeed"), fireSpeedMax()},
                  {QStringLiteral("fireShots"), 10},
                  {QStringLiteral("gun"), QString()}};
    if (!valid(button))
        return m;
    const KeyCode c = matrix_[button];
    const auto set = [&m](const char* field, const QVariant& v) {
        m.insert(QLatin1String(field), v);
    };
    // The kind is set to mouse even for index -1, where no table entry matched; "mouse" then stays
    // empty.
    const auto mouse = [&set](int index) {
        const auto& table = buttons::mouseFunctions();
        set("kind", QStringLiteral("mouse"));
        if (index >= 0 && index < static_cast<int>(table.size()))
            set("mouse", QLatin1String(table[index].name));
    };
    // Compares the whole code and returns the first match.
    const auto mouseFunction = [](const KeyCode& code) {
        const auto& table = buttons::mouseFunctions();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].code == code)
                return static_cast<int>(i);
        return -1;
    };
    // The page reads a code by its function byte and shows what it can of the rest; a code the
    // model keeps as it is still shows under its kind.
    switch (c.type) {
        case buttons::type::kKey:
            // A key code with only p2 set is a plain key; all zero is off; any other shape is a
            // combo.
            if (c.p1 == 0 && c.p2 != 0 && c.p3 == 0) {
                set("kind", QStringLiteral("key"));
                set("key", keyWord(c.p2));
            } else if (c.p1 == 0 && c.p2 == 0 && c.p3 == 0) {
                set("kind", QStringLiteral("off"));
            } else {
                set("kind", QStringLiteral("combo"));
                // Only the lowest set bit names the modifier. For example, p1 = 0x05 shows
                // modifierNames()[0] only.
                for (int bit = 0; bit < 8; ++bit)
                    if (c.p1 & (1u << bit)) {
                        set("modifier", QLatin1String(buttons::modifierNames()[bit]));
                        break;
                    }
                set("key", keyWord(c.p2));
                set("key2", keyWord(c.p3));
            }
            break;
        case buttons::type::kMouse:
            // A mouse code of any other shape leaves kind empty.
            if (c.p1 == 0 && c.p2 != 0 && c.p3 == 0)
                mouse(mouseFunction(c));
            break;
        case buttons::type::kMedia:
            if (c.p1 == 0 && c.p2 != 0) {
                set("kind", QStringLiteral("media"));
                // The usage is 16 bits, with the low byte in p2 and the high byte in p3. For
                // example, p2 = 0x34 and p3 = 0x12 give 0x1234.
                const uint16_t usage = static_cast<uint16_t>(c.p3 << 8 | c.p2);
                for (const buttons::MediaKey& k : buttons::mediaKeys())
                    if (k.usage == usage)
                        set("media", QLatin1String(k.name));
            }
            break;
        // Both kinds are looked up as {type, 0, p2, 0}, so a code matches its table entry whatever
        // p1 and p3 hold.
        case buttons::type::kScroll:
        case buttons::type::kDpi:
            // The scroll functions whatever their other bytes; DPI ones with both zero.
            if (c.type == buttons::type::kScroll ? (c.p2 == 1 || c.p2 == 2)
                                                 : (c.p1 == 0 && c.p3 == 0))
                mouse(mouseFunction({c.type, 0, c.p2, 0}));
            break;
        // The slot comes from p2 and the mode from p1. A mode byte past the names keeps the
        // default first mode.
        case buttons::type::kMacro:
            set("kind", QStringLiteral("macro"));
            set("macroSlot", int(c.p2));
            if (c.p1 < buttons::macroModeNames().size())
                set("macroMode", QLatin1String(buttons::macroModeNames()[c.p1]));
            break;
        case buttons::type::kFire:
            // A fire-type code that is in the mouse function table shows as that mouse function
            // rather than as fire.
            if (const int f = mouseFunction(c); f >= 0) {
                mouse(f);
                break;
            }
            set("kind", QStringLiteral("fire"));
            // p1 is the fire source: 0xF0 to 0xF4 name a fire button, anything else a key. p2 maps
            // to a speed position, and p3 is the shot count.
            if (isMouseButton(c.p1))
                set("fireButton",
                    QLatin1String(buttons::fireButtonNames()[c.p1 - kFirstMouseButton]));
            else
                set("fireKey", keyWord(c.p1));
            set("fireSpeed", buttons::fireSpeedPosition(c.p2));
            set("fireShots", int(c.p3));
            break;
        case buttons::type::kLightSwitch:
            // The light switch counts only with all three parameters zero. It shows under gun as
            // the last gun function.
            if (c.p1 == 0 && c.p2 == 0 && c.p3 == 0) {
                set("kind", QStringLiteral("gun"));
                set("gun", QLatin1String(gunFunctionNames().back()));
            }
            break;
        case buttons::type::kGunSwitch:
            set("kind", QStringLiteral("gun"));
            // A p3 outside 4 to 4 + gunNames().size() − 1 leaves "gun" empty while the kind stays
            // gun.
            if (c.p3 >= kGunLoopBase &&
                c.p3 < kGunLoopBase + static_cast<int>(buttons::gunNames().size()))
                set("gun", QLatin1String(buttons::gunNames()[c.p3 - kGunLoopBase]));
            break;
        default:
            break;
    }
    return m;
}

bool ButtonsPage::assign(int button, const QVariantMap& a) {
    if (!valid(button))
        return false;
    // Each kind reads only its own fields. An unknown kind, or a field that names nothing, returns
    // false and leaves the button unchanged.
    const QString kind = a.value(QStringLiteral("kind")).toString();
    const auto text = [&a](const char* field) { return a.value(QLatin1String(field)).toString(); };
    // A value that is not a whole number takes the fallback; anything else is clamped. For
    // example, fireShots 300 becomes 255.
    const auto number = [&a](const char* field, int lo, int hi, int fallback) {
        bool ok = false;
        const int n = a.value(QLatin1String(field)).toInt(&ok);
        return ok ? std::clamp(n, lo, hi) : fallback;
    };
    buttons::Assignment x;
    if (kind == QLatin1String("off")) {
        x.kind = buttons::Kind::Off;
    } else if (kind == QLatin1String("key")) {
        // keyUsage gives 0 for a word that is not a key name, for a mouse button and for a
        // malformed hex word.
        const int k = keyUsage(text("key"));
        if (k == 0)
            return false;
        x.kind = buttons::Kind::Key;
        x.key = static_cast<uint8_t>(k);
    } else if (kind == QLatin1String("combo")) {
        // Each part may be left out (""), but a part that is given must name something.
        const int m = indexNamed(buttons::modifierNames(), text("modifier"));
        const int k1 = keyUsage(text("key"));
        const int k2 = keyUsage(text("key2"));
        // Any or all three parts may be empty.
        if ((m < 0 && !text("modifier").isEmpty()) || (k1 == 0 && !text("key").isEmpty()) ||
            (k2 == 0 && !text("key2").isEmpty()))
            return false;
        x.kind = buttons::Kind::Combo;
        // Modifier index i becomes bit i; for example, index 2 gives 0x04. This is the same bit
        // that assignment reads back.
        x.modifiers = m >= 0 ? static_cast<uint8_t>(1u << m) : 0;
        x.key = static_cast<uint8_t>(k1);
        x.key2 = static_cast<uint8_t>(k2);
    } else if (kind == QLatin1String("mouse")) {
        const QString name = text("mouse");
        const auto& table = buttons::mouseFunctions();
        int f = -1;
        // A name that matches no entry rejects the assignment.
        for (size_t i = 0; i < table.size(); ++i)
            if (name == QLatin1String(table[i].name))
                f = static_cast<int>(i);
        if (f < 0)
            return false;
        x.kind = buttons::Kind::Mouse;
        x.mouse = f;
    } else if (kind == QLatin1String("media")) {
        const auto& keys = buttons::mediaKeys();
        const auto k = std::find_if(keys.begin(), keys.end(), [&](const buttons::MediaKey& m) {
            return text("media") == QLatin1String(m.name);
        });
        if (k == keys.end())
            return false;
        x.kind = buttons::Kind::Media;
        x.media = k->usage;
    } else if (kind == QLatin1String("macro")) {
        bool ok = false;
        const int slot = a.value(QStringLiteral("macroSlot")).toInt(&ok);
        const int mode = indexNamed(buttons::macroModeNames(), text("macroMode"));
        // Slots run from 1 to kMacroSlots. An unknown mode name falls back to mode 0 rather than
        // rejecting.
        if (!ok || slot < 1 || slot > buttons::kMacroSlots)
            return false;
        x.kind = buttons::Kind::Macro;
        x.macroSlot = slot;
        x.macroMode = static_cast<buttons::MacroMode>(std::max(mode, 0));
    } else if (kind == QLatin1String("fire")) {
        const int b = indexNamed(buttons::fireButtonNames(), text("fireButton"));
        // A named fire button takes precedence over fireKey; button b becomes code 0xF0 + b.
        const int source = b >= 0 ? kFirstMouseButton + b : keyUsage(text("fireKey"));
        if (source == 0)
            return false;
        x.kind = buttons::Kind::Fire;
        x.key = static_cast<uint8_t>(source);
        // The speed position is clamped to 0 to fireSpeedMax and turned into a byte. A missing
        // speed takes fireSpeedMax, the same default assignment shows.
        x.fireSpeed =
            buttons::fireSpeedByte(number("fireSpeed", 0, fireSpeedMax(), fireSpeedMax()));
        x.fireShots = static_cast<uint8_t>(number("fireShots", 0, 255, 10));
    } else if (kind == QLatin1String("gun")) {
        const int g = indexNamed(gunFunctionNames(), text("gun"));
        if (g < 0)
            return false;
        // Indices below gunNames().size() are gun switches and the one past them is the light
        // switch. x.gun keeps the index either way.
        x.kind = g < static_cast<int>(buttons::gunNames().size()) ? buttons::Kind::GunSwitch
                                                                  : buttons::Kind::LightSwitch;
        x.gun = g;
    } else {
        return false;
    }
    // Only a fully checked assignment reaches the matrix.
    matrix_[button] = buttons::encode(x);
    emit changed();
    return true;
}

void ButtonsPage::resetButton(int button) {
    if (!valid(button))
        return;
    matrix_[button] = defaults_[button];
    emit changed();
}

void ButtonsPage::resetAll() {
    matrix_ = defaults_;
    emit changed();
}

QVariantList ButtonsPage::usedMacroSlots() const {
    // Slots of other profiles come first, then this profile's from the unsaved matrix, so a slot
    // may appear twice. A macro code counts only with p3 zero and a slot of at least 1.
    QVariantList used = port_.macroSlotsOfOtherProfiles();
    for (const KeyCode& c : matrix_)
        if (c.type == buttons::type::kMacro && c.p3 == 0 && c.p2 >= 1)
            used << int(c.p2);
    return used;
}

QString ButtonsPage::text(int button) const {
    return valid(button) ? buttons::describeLine(buttons::decode(matrix_[button])) : QString();
}

QString ButtonsPage::codeText(int button) const {
    if (!valid(button))
        return {};
    const KeyCode& c = matrix_[button];
    // Each byte is padded to two upper-case hex digits, e.g. "02 00 1A 00".
    return QStringList{hex(c.type), hex(c.p1), hex(c.p2), hex(c.p3)}.join(u' ');
}

QVariantList ButtonsPage::values() const {
    QVariantList out;
    // Button by button, in the same layout refresh reads from the factory list: value i is field i
    // % 4 of button i / 4.
    for (const KeyCode& c : matrix_)
        out << int(c.type) << int(c.p1) << int(c.p2) << int(c.p3);
    return out;
}

// apply and store hand the same list to the port; neither changes the matrix.
void ButtonsPage::apply() {
    port_.sendMatrix(values());
}

void ButtonsPage::store() {
    port_.storeMatrix(values());
}

QString ButtonsPage::keyName(int usage) const {
    // Mouse-button codes and values outside 1 to 0xEF have no key name.
    if (usage <= 0 || usage >= kFirstMouseButton)
        return {};
    return KeyNames::nameOf(static_cast<unsigned char>(usage));
}

QString ButtonsPage::keyWord(int usage) const {
    if (usage <= 0 || usage > 0xFF)
        return {};
    const QString name = keyName(usage);
    // A usage without a name shows as "0x" and two upper-case digits, e.g. 0xF2 shows "0xF2".
    // keyUsage reads this form back, so such a code survives an edit.
    return name.isEmpty() ? QStringLiteral("0x") + hex(static_cast<uint8_t>(usage)) : name;
}

int ButtonsPage::keyUsage(const QString& word) const {
    const unsigned char code = KeyNames::codeOf(word);
    // A name that maps to a mouse-button code counts as no key.
    if (code != 0)
        return code < kFirstMouseButton ? code : 0;
    // Only "0x" followed by two hex digits is read, and "0x00" still gives 0.
    if (word.startsWith(QLatin1String("0x")) && word.size() == 4) {
        bool ok = false;
        const uint usage = word.mid(2).toUInt(&ok, 16);
        return ok && usage > 0 && usage <= 0xFF ? static_cast<int>(usage) : 0;
    }
    return 0;
}

QString ButtonsPage::mouseButtonName(int code) const {
    // The upper bound matters before the cast: 0x1F0 would otherwise narrow to 0xF0 and pass.
    return isMouseButton(static_cast<uint8_t>(code)) && code <= 0xFF
               ? KeyNames::nameOf(static_cast<unsigned char>(code))
               : QString();
}

int ButtonsPage::mouseButtonCode(const QString& name) const {
    const unsigned char code = KeyNames::codeOf(name);
    // A known name that is not a mouse button gives 0.
    return isMouseButton(code) ? code : 0;
}
