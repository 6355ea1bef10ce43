/*
 * Converts a button's four-byte code (type, p1, p2, p3) to and from an Assignment, and an
 * Assignment to and from the words of a command line. decode gives a code a kind only when it has
 * a layout encode writes, and keeps every other code as Raw, whose bytes encode hands back
 * unchanged. describe names an assignment in the words parse takes, and describeLine quotes them
 * for a POSIX shell. Name lookups go through KeyNames and the function-local static tables below,
 * and the order of those tables matters because positions in them are stored in assignments and in
 * bytes.
 */
#include "ButtonAssignment.h"

#include <algorithm>

#include "KeyNames.h"

namespace buttons {

namespace {

// The mouse-button codes run from left 0xF0 to forward 0xF4, in the order of fireButtonNames.
// Where a keyboard key is wanted, codes from the first one up are refused.
constexpr uint8_t kFirstMouseButton = 0xF0;
constexpr uint8_t kLastMouseButton = 0xF4;
constexpr int kTripleClick = 5;
// A fire speed byte is kSpeedFastest plus kSpeedStep for each position below kSpeedPositions.
// Position 7 gives 10, and position 0 gives 7 * 35 + 10 = 255, which still fits a byte.
constexpr int kSpeedStep = 35;
constexpr int kSpeedFastest = 10;
constexpr int kSpeedPositions = 7;
// A gun switch stores its gunNames index plus this base in p3.
constexpr int kGunLoopBase = 4;

// Gives two uppercase hex digits, zero-padded, so 10 becomes "0A".
QString hex(uint8_t b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

// A key by its name; by its code, as "0x31", when it has no name or when its name would be
// read back as another word where it stands (a modifier in a combination, a mouse button
// after "fire").
template <typename List>
QString keyWord(uint8_t code, const List& takenWords) {
    const QString name = KeyNames::nameOf(code);
    const bool taken = std::any_of(takenWords.begin(), takenWords.end(), [&](const char* word) {
        return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    });
    // A name that equals a taken word in any case falls back to the code, because parse would read
    // that word as the modifier or mouse button instead.
    return name.isEmpty() || taken ? QStringLiteral("0x") + hex(code) : name;
}

// With no taken words, only a missing name falls back to the code.
QString keyWord(uint8_t code) {
    return keyWord(code, std::vector<const char*>{});
}

// Characters a POSIX shell passes through unquoted anywhere in a word.
bool shellPlain(QChar c) {
    // Non-ASCII characters count as plain except spacing and format characters, such as zero-width
    // marks.
    if (c.unicode() >= 0x80)
        return !c.isSpace() && c.category() != QChar::Other_Format;
    // ASCII characters pass only as letters, digits and the listed punctuation, so a space, a
    // quote or $ needs quoting.
    return c.isLetterOrNumber() || QStringLiteral("_-+./:,=@%^").contains(c);
}

// A word as a shell gives it back: plain, in double quotes when only spaces and the like need
// them (as "L Ctrl" has always been written), else in single quotes.
QString shellWord(const QString& w) {
    // An empty word is never left bare: it falls through to the next case and becomes "", so it
    // still counts as one word.
    if (!w.isEmpty() && std::all_of(w.begin(), w.end(), shellPlain))
        return w;
    if (std::none_of(w.begin(), w.end(),
                     [](QChar c) { return QStringLiteral("\"$`\\!").contains(c); }))
        return u'"' + w + u'"';
    QString quoted = w;
    // A quote cannot appear inside single quotes, so each one is written as close quote, escaped
    // quote, reopen: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// Returns the index of the first mouseFunctions entry whose four bytes equal the code, or -1.
int mouseFunctionOf(const KeyCode& c) {
    const auto& table = mouseFunctions();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].code == c)
            return static_cast<int>(i);
    return -1;
}

template <typename List>
int indexNamed(const List& names, const QString& word) {
    for (size_t i = 0; i < names.size(); ++i)
        if (word.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// A key, or a mouse button by its fire-source name.
std::optional<uint8_t> fireSourceNamed(const QString& word) {
    // Fire-button names are tried before key names, so "back" gives 0xF0 + 3 = 0xF3.
    const int button = indexNamed(fireButtonNames(), word);
    if (button >= 0)
        return static_cast<uint8_t>(kFirstMouseButton + button);
    return keyNamed(word);
}

bool takeNumber(QStringList& words, const QString& option, int lo, int hi, int* out,
                QString* error) {
    // An absent option leaves *out untouched and succeeds. Only the first occurrence is read; on
    // success it and its value leave words, so the caller can check what remains.
    const int at = static_cast<int>(words.indexOf(option));
    if (at < 0)
        return true;
    bool ok = false;
    // A missing value leaves ok false, so "--speed" as the last word fails like a non-number.
    const int n = at + 1 < words.size() ? words[at + 1].toInt(&ok) : 0;
    if (!ok || n < lo || n > hi) {
        *error = QStringLiteral("%1 takes a number from %2 to %3").arg(option).arg(lo).arg(hi);
        return false;
    }
    *out = n;
    words.remove(at, 2);
    return true;
}

}  // namespace

// Fields that a kind does not encode are ignored. A Raw code and a decoded kind with the same
// bytes still differ.
bool Assignment::operator==(const Assignment& o) const {
    return encode(*this) == encode(o) && kind == o.kind;
}

// Assignment::mouse holds an index into this table, and hasLeftClick takes the first entry as left
// click. Entries with dpi set go under the word dpi, the rest under mouse. decode checks this
// table before the type byte, so the triple-click fire code decodes as Mouse, not Fire.
const std::vector<MouseFunction>& mouseFunctions() {
    static const std::vector<MouseFunction> t{
        {"left", {type::kMouse, 0, 0xF0, 0}, false},
        {"right", {type::kMouse, 0, 0xF1, 0}, false},
        {"middle", {type::kMouse, 0, 0xF2, 0}, false},
        {"back", {type::kMouse, 0, 0xF3, 0}, false},
        {"forward", {type::kMouse, 0, 0xF4, 0}, false},
        {"triple-click", {type::kFire, 0xF0, 0x21, 0x03}, false},
        {"+", {type::kDpi, 0, 1, 0}, true},
        {"-", {type::kDpi, 0, 2, 0}, true},
        {"switch", {type::kDpi, 0, 3, 0}, true},
        {"scroll-up", {type::kScroll, 0, 1, 0}, false},
        {"scroll-down", {type::kScroll, 0, 2, 0}, false},
    };
    return t;
}

// parse matches these names in any case. describe writes a usage that is not listed here as four
// hex digits.
const std::vector<MediaKey>& mediaKeys() {
    static const std::vector<MediaKey> t{
        {"Next Track", 0x00B5},  {"Previous Track", 0x00B6}, {"Stop", 0x00B7},
        {"Play/Pause", 0x00CD},  {"Mute", 0x00E2},           {"Volume Up", 0x00E9},
        {"Volume Down", 0x00EA}, {"Media Select", 0x0183},   {"Mail", 0x018A},
        {"Calculator", 0x0192},  {"My Computer", 0x0194},    {"WWW Search", 0x0221},
        {"WWW Home", 0x0223},    {"WWW Back", 0x0224},       {"WWW Forward", 0x0225},
        {"WWW Stop", 0x0226},    {"WWW Refresh", 0x0227},    {"WWW Favorites", 0x022A},
    };
    return t;
}

// Index i names mouse button 0xF0 + i, the same codes as the first five mouseFunctions entries.
const std::vector<const char*>& fireButtonNames() {
    static const std::vector<const char*> t{"left", "right", "middle", "back", "forward"};
    return t;
}

// Index i names bit i of a combination's modifier byte, so 0x05 means L Ctrl and L Alt.
const std::vector<const char*>& modifierNames() {
    static const std::vector<const char*> t{"L Ctrl", "L Shift", "L Alt", "L Win",
                                            "R Ctrl", "R Shift", "R Alt", "R Win"};
    return t;
}

// Index i is stored as p3 = 4 + i, so three becomes 6.
const std::vector<const char*>& gunNames() {
    static const std::vector<const char*> t{"loop", "two", "three"};
    return t;
}

// The index is the MacroMode value, in both directions.
const std::vector<const char*>& macroModeNames() {
    static const std::vector<const char*> t{"times", "repeat", "held"};
    return t;
}

// A held slot in 1..kMacroSlots is kept. Otherwise the result is the lowest slot that no Macro
// assignment of any profile plays, leaving out the button being assigned so its own slot can be
// reused; it is nullopt when every slot is taken. With slots 1 and 3 played elsewhere, the result
// is 2.
std::optional<int> macroSlotFor(int held, const std::vector<Matrix>& profiles, int profile,
                                int button) {
    if (held >= 1 && held <= kMacroSlots)
        return held;
    std::array<bool, kMacroSlots + 1> played{};
    for (size_t p = 0; p < profiles.size(); ++p)
        for (int b = 0; b < kButtons; ++b) {
            const Assignment a = decode(profiles[p][b]);
            if (a.kind == Kind::Macro && !(static_cast<int>(p) == profile && b == button))
                played[a.macroSlot] = true;
        }
    for (int slot = 1; slot <= kMacroSlots; ++slot)
        if (!played[slot])
            return slot;
    return std::nullopt;
}

// True when some button carries exactly the left-click code.
bool hasLeftClick(const Matrix& keys) {
    const KeyCode left = mouseFunctions().front().code;
    return std::find(keys.begin(), keys.end(), left) != keys.end();
}

const Matrix& builtInDefaults() {
    static const Matrix m{{{0x01, 0x00, 0xF0, 0x00},
                           {0x01, 0x00, 0xF1, 0x00},
                           {0x01, 0x00, 0xF2, 0x00},
                           {0x01, 0x00, 0xF4, 0x00},
                           {0x01, 0x00, 0xF3, 0x00},
                           {0x07, 0x00, 0x03, 0x00},
                           {0x0B, 0x00, 0x00, 0x00},
                           {0x07, 0x00, 0x03, 0x00},
                           {0x05, 0x00, 0x03, 0x00},
                           {0x03, 0x00, 0x8A, 0x01},
                           {0x03, 0x00, 0x23, 0x02},
                           {0x03, 0x00, 0x94, 0x01},
                           {0x00, 0x00, 0x00, 0x00},
                           {0x00, 0x00, 0x00, 0x00},
                           {0x04, 0x00, 0x01, 0x00},
                           {0x04, 0x00, 0x02, 0x00}}};
    return m;
}

// The position is clamped to 0..7, with 7 the fastest. Position 5 gives (7 - 5) * 35 + 10 = 80,
// and -3 counts as 0, giving 255.
uint8_t fireSpeedByte(int position) {
    return static_cast<uint8_t>(
        (kSpeedPositions - std::clamp(position, 0, kSpeedPositions)) * kSpeedStep + kSpeedFastest);
}

int fireSpeedPosition(uint8_t speedByte) {
    // Bytes below 10 count as 10. Byte 80 gives steps 70 and (140 + 34) / 70 = 2, so position 5;
    // byte 255 gives 524 / 70 = 7, so position 0.
    const int steps = std::max<int>(speedByte, kSpeedFastest) - kSpeedFastest;
    // Rounded to the nearest position, halves towards the faster one as the page rounds.
    return std::clamp(kSpeedPositions - (2 * steps + kSpeedStep - 1) / (2 * kSpeedStep), 0,
                      kSpeedPositions);
}

KeyCode encode(const Assignment& a) {
    switch (a.kind) {
        case Kind::Off:
            return {};
        case Kind::Key:
            return {type::kKey, 0, a.key, 0};
        case Kind::Combo:
            // A combination with no modifiers and only one key would come back from decode as Key,
            // which is why parse asks for two keys when no modifier is given.
            return {type::kKey, a.modifiers, a.key, a.key2};
        case Kind::Media:
            // The usage's low byte goes in p2 and its high byte in p3, so 0x0183 gives p2 0x83 and
            // p3 0x01.
            return {type::kMedia, 0, static_cast<uint8_t>(a.media & 0xFF),
                    static_cast<uint8_t>(a.media >> 8)};
        case Kind::Mouse:
            // at throws std::out_of_range for an index outside the table.
            return mouseFunctions().at(static_cast<size_t>(a.mouse)).code;
        case Kind::Macro:
            return {type::kMacro, static_cast<uint8_t>(a.macroMode),
                    static_cast<uint8_t>(a.macroSlot), 0};
        case Kind::Fire:
            return {type::kFire, a.key, a.fireSpeed, a.fireShots};
        case Kind::GunSwitch:
            // p2 is always 1 and p3 is 4 plus the gun index.
            return {type::kGunSwitch, 0, 1, static_cast<uint8_t>(kGunLoopBase + a.gun)};
        case Kind::LightSwitch:
            return {type::kLightSwitch, 0, 0, 0};
        case Kind::Raw:
            return a.raw;
    }
    // This is reached only for a kind value outside the enum, which is written as its raw bytes.
    return a.raw;
}

Assignment decode(const KeyCode& c) {
    // Every code starts as Raw with its bytes kept, so a code that fits no known layout survives a
    // round trip unchanged.
    Assignment a;
    a.raw = c;
    a.kind = Kind::Raw;
    if (const int f = mouseFunctionOf(c); f >= 0) {
        a.kind = Kind::Mouse;
        a.mouse = f;
        return a;
    }
    switch (c.type) {
        case type::kKey:
            // Mouse buttons are not keys, and a second key comes after a first.
            if (c.p2 >= kFirstMouseButton || c.p3 >= kFirstMouseButton || (c.p2 == 0 && c.p3 != 0))
                break;
            // After the checks above, a key code is Off when all its fields are zero and Key when
            // only p2 is set. Anything else is Combo, including modifiers alone: {key type, 0x02,
            // 0x06, 0} is L Shift with key 0x06.
            if (c.p1 == 0 && c.p2 == 0 && c.p3 == 0) {
                a.kind = Kind::Off;
            } else if (c.p1 == 0 && c.p2 != 0 && c.p3 == 0) {
                a.kind = Kind::Key;
                a.key = c.p2;
            } else {
                a.kind = Kind::Combo;
                a.modifiers = c.p1;
                a.key = c.p2;
                a.key2 = c.p3;
            }
            break;
        case type::kMedia:
            if (c.p1 == 0 && (c.p2 != 0 || c.p3 != 0)) {
                a.kind = Kind::Media;
                a.media = static_cast<uint16_t>(c.p3 << 8 | c.p2);
            }
            break;
        case type::kMacro:
            // Needs a mode within the MacroMode range, a slot in 1..kMacroSlots and p3 zero.
            if (c.p1 <= static_cast<uint8_t>(MacroMode::WhileHeld) && c.p2 >= 1 &&
                c.p2 <= kMacroSlots && c.p3 == 0) {
                a.kind = Kind::Macro;
                a.macroMode = static_cast<MacroMode>(c.p1);
                a.macroSlot = c.p2;
            }
            break;
        case type::kFire:
            // Only the speeds the page offers; another byte stays raw so it is kept as it is.
            if (c.p1 != 0 && fireSpeedByte(fireSpeedPosition(c.p2)) == c.p2) {
                // Byte 80 maps to position 5 and back to 80, so it passes. Byte 81 also maps to 5,
                // but that comes back as 80, so 81 stays Raw.
                a.kind = Kind::Fire;
                a.key = c.p1;
                a.fireSpeed = c.p2;
                a.fireShots = c.p3;
            }
            break;
        case type::kGunSwitch:
            // Only p3 values 4 to 6 are accepted, one for each gun name.
            if (c.p1 == 0 && c.p2 == 1 && c.p3 >= kGunLoopBase &&
                c.p3 < kGunLoopBase + static_cast<int>(gunNames().size())) {
                a.kind = Kind::GunSwitch;
                a.gun = c.p3 - kGunLoopBase;
            }
            break;
        case type::kLightSwitch:
            if (c.p1 == 0 && c.p2 == 0 && c.p3 == 0)
                a.kind = Kind::LightSwitch;
            break;
        default:
            break;
    }
    return a;
}

std::optional<uint8_t> keyNamed(const QString& name) {
    // A zero result from KeyNames::codeOf falls through to the other forms.
    if (const unsigned char code = KeyNames::codeOf(name))
        return code;
    // A word starting with 0x is a code in hex from 1 to FF. One that fails, such as 0x100, gives
    // nullopt without trying the table.
    if (name.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint code = name.mid(2).toUInt(&ok, 16);
        return ok && code > 0 && code <= 0xFF ? std::optional<uint8_t>(code) : std::nullopt;
    }
    std::optional<uint8_t> found;
    // The last attempt matches names ignoring case and surrounding spaces. A word matching two
    // entries is ambiguous and gives nullopt.
    for (const KeyNames::Entry& e : KeyNames::table()) {
        if (e.first.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            return std::nullopt;
        found = e.second;
    }
    return found;
}

QStringList describe(const Assignment& a, const QString& macroName) {
    switch (a.kind) {
        case Kind::Off:
            return {QStringLiteral("off")};
        case Kind::Key:
            return {QStringLiteral("key"), keyWord(a.key)};
        case Kind::Combo: {
            QStringList w{QStringLiteral("combo")};
            // Modifiers are listed in bit order, so 0x05 lists L Ctrl before L Alt.
            for (int bit = 0; bit < 8; ++bit)
                if (a.modifiers & (1u << bit))
                    w << QString::fromLatin1(modifierNames()[bit]);
            // Modifier names are taken words here, because parse reads any word that matches a
            // modifier name as a modifier.
            if (a.key)
                w << keyWord(a.key, modifierNames());
            if (a.key2)
                w << keyWord(a.key2, modifierNames());
            return w;
        }
        case Kind::Media: {
            for (const MediaKey& m : mediaKeys())
                if (m.usage == a.media)
                    return {QStringLiteral("media"), QString::fromLatin1(m.name)};
            return {QStringLiteral("media"),
                    QStringLiteral("0x") +
                        QStringLiteral("%1").arg(a.media, 4, 16, QLatin1Char('0')).toUpper()};
        }
        case Kind::Mouse: {
            const MouseFunction& f = mouseFunctions().at(static_cast<size_t>(a.mouse));
            return {f.dpi ? QStringLiteral("dpi") : QStringLiteral("mouse"),
                    QString::fromLatin1(f.name)};
        }
        case Kind::Macro: {
            QStringList w{QStringLiteral("macro")};
            // Without a library name, the slot is written as #slot, for example #3.
            w << (macroName.isEmpty() ? QStringLiteral("#%1").arg(a.macroSlot) : macroName);
            // Times is left out, and any other mode follows the name, where parse looks for
            // --mode.
            if (a.macroMode != MacroMode::Times)
                w << QStringLiteral("--mode")
                  << QString::fromLatin1(macroModeNames()[static_cast<int>(a.macroMode)]);
            return w;
        }
        case Kind::Fire: {
            QStringList w{QStringLiteral("fire")};
            // Keys avoid the fire names because fireSourceNamed tries those names first.
            if (a.key >= kFirstMouseButton && a.key <= kLastMouseButton)
                w << QString::fromLatin1(fireButtonNames()[a.key - kFirstMouseButton]);
            else
                w << keyWord(a.key, fireButtonNames());
            // The speed is written as its position, not as the byte. Because decode only admits
            // bytes that come back from a position, nothing is lost.
            w << QStringLiteral("--speed") << QString::number(fireSpeedPosition(a.fireSpeed))
              << QStringLiteral("--shots") << QString::number(a.fireShots);
            return w;
        }
        case Kind::GunSwitch:
            return {QStringLiteral("gun"), QString::fromLatin1(gunNames()[a.gun])};
        case Kind::LightSwitch:
            return {QStringLiteral("light")};
        case Kind::Raw:
            // Writes four hex bytes, the form that parse's raw word reads back.
            return {QStringLiteral("raw"), hex(a.raw.type), hex(a.raw.p1), hex(a.raw.p2),
                    hex(a.raw.p3)};
    }
    return {};
}

// Each word is shell-quoted and the words are joined by single spaces, so combo, L Ctrl, C becomes
// combo "L Ctrl" C.
QString describeLine(const Assignment& a, const QString& macroName) {
    QStringList words = describe(a, macroName);
    for (QString& w : words)
        w = shellWord(w);
    return words.join(u' ');
}

std::optional<Parsed> parse(const QStringList& input, QString* error) {
    // With no error pointer, messages go to a local string and are dropped.
    QString dummy;
    QString& err = error ? *error : dummy;
    if (input.isEmpty()) {
        err = QStringLiteral("say what the button does");
        return std::nullopt;
    }
    QStringList words = input;
    // Only the function word is lowercased; argument words are matched in any case by their own
    // lookups.
    const QString what = words.takeFirst().toLower();
    Parsed p;
    Assignment& a = p.assignment;
    const auto fail = [&](const QString& message) -> std::optional<Parsed> {
        err = message;
        return std::nullopt;
    };
    // Accepts keyboard keys only, since codes from 0xF0 up name mouse buttons. It sets err itself,
    // so callers simply return nullopt.
    const auto key = [&](const QString& word) -> std::optional<uint8_t> {
        const std::optional<uint8_t> k = keyNamed(word);
        if (!k || *k >= kFirstMouseButton)
            err = QStringLiteral("no key is named \"%1\"").arg(word);
        return k && *k < kFirstMouseButton ? k : std::nullopt;
    };

    if (what == QLatin1String("off") || what == QLatin1String("light")) {
        if (!words.isEmpty())
            return fail(QStringLiteral("%1 takes nothing more").arg(what));
        a.kind = what == QLatin1String("off") ? Kind::Off : Kind::LightSwitch;
        return p;
    }
    if (what == QLatin1String("key")) {
        if (words.size() != 1)
            return fail(QStringLiteral("key takes one key name, e.g. key F5"));
        const auto k = key(words[0]);
        if (!k)
            return std::nullopt;
        a.kind = Kind::Key;
        a.key = *k;
        return p;
    }
    if (what == QLatin1String("combo")) {
        a.kind = Kind::Combo;
        QList<uint8_t> keys;
        for (const QString& w : words) {
            // Each word is either a modifier name or a key, in any order, and keys keep the order
            // they are given in.
            const int m = indexNamed(modifierNames(), w);
            if (m >= 0) {
                a.modifiers |= static_cast<uint8_t>(1u << m);
                continue;
            }
            const auto k = key(w);
            if (!k)
                return std::nullopt;
            keys << *k;
        }
        // At most two keys are allowed. Without modifiers exactly two are needed, because one bare
        // key is a plain key assignment; modifiers with no key are accepted.
        if (keys.size() > 2 || (a.modifiers == 0 && keys.size() < 2))
            return fail(QStringLiteral(
                "combo takes modifiers (L Ctrl ... R Win) and one or two keys, or two keys, "
                "e.g. combo \"L Ctrl\" C"));
        a.key = keys.value(0, 0);
        a.key2 = keys.value(1, 0);
        return p;
    }
    if (what == QLatin1String("media")) {
        // The words are joined so a name like Next Track needs no quotes. A hex usage is tried
        // first, then the names.
        const QString name = words.join(u' ');
        if (name.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            bool ok = false;
            const uint usage = name.mid(2).toUInt(&ok, 16);
            // A hex usage outside 1..FFFF falls through to the name match.
            if (ok && usage > 0 && usage <= 0xFFFF) {
                a.kind = Kind::Media;
                a.media = static_cast<uint16_t>(usage);
                return p;
            }
        }
        for (const MediaKey& m : mediaKeys())
            if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
                a.kind = Kind::Media;
                a.media = m.usage;
                return p;
            }
        QStringList names;
        for (const MediaKey& m : mediaKeys())
            names << QString::fromLatin1(m.name);
        return fail(QStringLiteral("media takes one of: %1").arg(names.join(QStringLiteral(", "))));
    }
    if (what == QLatin1String("mouse") || what == QLatin1String("dpi")) {
        const bool dpi = what == QLatin1String("dpi");
        const auto& table = mouseFunctions();
        QStringList names;
        // Only entries whose dpi flag matches the word count, and exactly one word must follow.
        // The names are collected for the error message.
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].dpi != dpi)
                continue;
            names << QString::fromLatin1(table[i].name);
            if (words.size() == 1 &&
                words[0].compare(QLatin1String(table[i].name), Qt::CaseInsensitive) == 0) {
                a.kind = Kind::Mouse;
                a.mouse = static_cast<int>(i);
                return p;
            }
        }
        return fail(
            QStringLiteral("%1 takes one of: %2").arg(what, names.join(QStringLiteral(", "))));
    }
    if (what == QLatin1String("gun")) {
        const int g = words.size() == 1 ? indexNamed(gunNames(), words[0]) : -1;
        if (g < 0)
            return fail(QStringLiteral("gun takes loop, two or three"));
        a.kind = Kind::GunSwitch;
        a.gun = g;
        return p;
    }
    if (what == QLatin1String("fire")) {
        // The defaults are the fastest position and 10 shots.
        int speed = 7, shots = 10;
        // Options are taken out first, wherever they stand, so at most the source word remains.
        if (!takeNumber(words, QStringLiteral("--speed"), 0, 7, &speed, &err) ||
            !takeNumber(words, QStringLiteral("--shots"), 0, 255, &shots, &err))
            return std::nullopt;
        if (words.size() > 1)
            return fail(QStringLiteral("fire takes one mouse button or key, --speed and --shots"));
        const auto source =
            words.isEmpty() ? std::optional<uint8_t>(kFirstMouseButton) : fireSourceNamed(words[0]);
        if (!source)
            return fail(
                QStringLiteral("fire: no mouse button or key is named \"%1\"").arg(words[0]));
        a.kind = Kind::Fire;
        a.key = *source;
        a.fireSpeed = fireSpeedByte(speed);
        a.fireShots = static_cast<uint8_t>(shots);
        return p;
    }
    if (what == QLatin1String("macro")) {
        // The name comes first, so a macro may be called "--mode" and still be named back.
        if (words.isEmpty())
            return fail(QStringLiteral("macro takes the name of a macro of the library"));
        p.macroName = words.takeFirst();
        // --mode may stand anywhere after the name; a missing or unknown mode name fails.
        const int at = static_cast<int>(words.indexOf(QStringLiteral("--mode")));
        if (at >= 0) {
            const int m = at + 1 < words.size() ? indexNamed(macroModeNames(), words[at + 1]) : -1;
            if (m < 0)
                return fail(QStringLiteral("--mode takes times, repeat or held"));
            a.macroMode = static_cast<MacroMode>(m);
            words.remove(at, 2);
        }
        // --count takes 0 to 65535 into macroCount; when it is absent, macroCount keeps the value
        // Parsed starts with.
        if (!takeNumber(words, QStringLiteral("--count"), 0, 65535, &p.macroCount, &err))
            return std::nullopt;
        if (!words.isEmpty())
            return fail(QStringLiteral("macro takes the name of a macro of the library"));
        // No slot is set here, only the name, the mode and the count.
        a.kind = Kind::Macro;
        return p;
    }
    if (what == QLatin1String("raw")) {
        uint8_t b[4] = {};
        // Needs exactly four words, each in hex and no larger than FF. The first bad word ends the
        // loop with ok false.
        bool ok = words.size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            const uint v = words[i].toUInt(&ok, 16);
            ok = ok && v <= 0xFF;
            b[i] = static_cast<uint8_t>(v);
        }
        if (!ok)
            return fail(QStringLiteral("raw takes four bytes in hexadecimal"));
        // The bytes go through decode, so a known layout comes back as its kind and anything else
        // as Raw.
        p.assignment = decode({b[0], b[1], b[2], b[3]});
        return p;
    }
    // The error quotes the function word back in lowercase.
    return fail(QStringLiteral("\"%1\" is not a button function: say key, combo, media, mouse, "
                               "dpi, macro, fire, gun, light, off or raw")
                    .arg(what));
}

}  // namespace buttons
