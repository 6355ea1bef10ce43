/*
 * all() builds the table through four helpers, one for each pair of mouse or keyboard and write or
 * read, plus two echo entries that call the link itself. Each entry's caller builds a fresh
 * MouseCommands or KeyboardCommands over the given link on every call, so no command object is
 * kept between calls. A write's bool becomes Outcome::ok. A read's Expected goes through
 * outcomeOf, and the bytesOf overloads flatten its value into bytes. tableLength fills each
 * entry's length from commandtable by the code at the front of its name.
 */
#pragma once

// Every command of both command sets as one table, for the parts of the harness that drive
// them all: caller values and parameters come from one block of input bytes, so a call can be
// repeated exactly, and each call answers whether it was taken (a write handed to the link, a
// read that answered), what a read answered, and why a read did not.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "CommandTable.h"
#include "HidLink.h"
#include "KeyboardCommands.h"
#include "MouseCommands.h"
#include "VirtualDevice.h"

namespace commands {

using Kind = VirtualDevice::Kind;
using Bytes = std::vector<uint8_t>;

// ok is the only field every call sets; error means something only when a read failed, and values
// is filled only when a read answered.
struct Outcome {
    bool ok = false;
    ReadError error = ReadError::Failed;  // a read that did not answer: why
    Bytes values;                         // a read that answered: what, byte by byte
};
using Caller = std::function<Outcome(HidLink&, const Bytes&)>;

// name must start with two hex digits of the code, since tableLength reads them; read tells the
// write helpers' entries from the read helpers' ones.
struct Command {
    const char* name;
    Kind kind;
    bool read;
    // 0 when the table has no entry for the code, and for the echo entries, which set it directly.
    int length;  // payload bytes, the most the command table allows
    Caller call;
};

// The command's code ("12H ..." is 12H) and the most payload bytes the link's table gives it.
inline int tableLength(const char* name, Kind kind) {
    // Only the first two characters are parsed as hex: "91H DPI" gives "91", which is 145. A name
    // whose first two characters are not hex parses as 0.
    const uint8_t code = static_cast<uint8_t>(QByteArray(name, 2).toInt(nullptr, 16));
    const commandtable::Command* c =
        commandtable::find(kind == Kind::Mouse ? DeviceKind::Mouse : DeviceKind::Keyboard, code);
    // A code the table does not know gives 0 rather than failing.
    return c ? c->length : 0;
}

// What each read answers, as bytes in the order the reply carries them.
inline Bytes bytesOf(uint8_t v) {
    return {v};
}
template <size_t N>
Bytes bytesOf(const std::array<uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}
inline Bytes bytesOf(const Bytes& b) {
    return b;
}
inline Bytes bytesOf(const QString& text) {
    const QByteArray t = text.toLatin1();
    return Bytes(t.begin(), t.end());
}
inline Bytes bytesOf(const mousereport::FunctionOptions& o) {
    return {o.sensorType, o.rate, o.option1, o.option2};
}
inline Bytes bytesOf(const mousereport::LedInstruct& i) {
    return {i.option1, i.option2, i.option3};
}
inline Bytes bytesOf(const mousereport::Lighting& l) {
    return {l.effect, l.option1, l.option2};
}
inline Bytes bytesOf(const mousereport::Sensitivity& s) {
    return {s.cursorBack, s.steps, s.xOffset, s.yOffset};
}
inline Bytes bytesOf(const mousereport::DpiStages& s) {
    // The stage codes come first, in their array order, and the stage count comes after them as
    // the last byte.
    Bytes b = bytesOf(s.codes);
    b.push_back(s.stageCount);
    return b;
}
inline Bytes bytesOf(const keyboardreport::LedType& l) {
    return {l.effect, l.speed, l.light, l.color, l.direction};
}
inline Bytes bytesOf(const keyboardreport::Color& c) {
    return {c.r, c.g, c.b};
}

template <class T>
Outcome outcomeOf(const Expected<T>& r) {
    if (!r)
        return Outcome{false, r.error(), {}};
    return Outcome{true, ReadError::Failed, bytesOf(*r)};
}

// `N` bytes of `in` from `from` on.
template <size_t N>
std::array<uint8_t, N> blockOf(const Bytes& in, size_t from) {
    // Precondition: `in` holds at least from + N bytes, since copy_n reads them without a check.
    std::array<uint8_t, N> out{};
    std::copy_n(in.begin() + from, N, out.begin());
    return out;
}
inline Bytes slice(const Bytes& in, size_t from, size_t n) {
    // Same precondition as blockOf: from + n must not pass the end of `in`.
    return Bytes(in.begin() + from, in.begin() + from + n);
}

// Caller values and parameters all come from `in` (512 bytes), so a call can be repeated
// exactly.
inline std::vector<Command> all() {
    // Selector values come from the first few bytes of `in`, and block payloads start at byte 8 or
    // at byte 0. For example, 10H reads its 24 colour bytes from 8 to 31.
    std::vector<Command> c;
    using MouseWrite = std::function<bool(MouseCommands&, const Bytes&)>;
    using KeyboardWrite = std::function<bool(KeyboardCommands&, const Bytes&)>;
    // Each helper captures `c` by reference and is used only while all() runs, before `c` is
    // returned. Each caller keeps its own copy of `f`.
    auto mw = [&](const char* name, MouseWrite f) {
        c.push_back({name, Kind::Mouse, false, tableLength(name, Kind::Mouse),
                     [f](HidLink& h, const Bytes& in) {
                         MouseCommands mouse(h);
                         return Outcome{f(mouse, in), ReadError::Failed, {}};
                     }});
    };
    auto kw = [&](const char* name, KeyboardWrite f) {
        c.push_back({name, Kind::Keyboard, false, tableLength(name, Kind::Keyboard),
                     [f](HidLink& h, const Bytes& in) {
                         KeyboardCommands keyboard(h);
                         return Outcome{f(keyboard, in), ReadError::Failed, {}};
                     }});
    };
    auto mr = [&](const char* name, std::function<Outcome(MouseCommands&, const Bytes&)> f) {
        c.push_back({name, Kind::Mouse, true, tableLength(name, Kind::Mouse),
                     [f](HidLink& h, const Bytes& in) {
                         MouseCommands mouse(h);
                         return f(mouse, in);
                     }});
    };
    auto kr = [&](const char* name, std::function<Outcome(KeyboardCommands&, const Bytes&)> f) {
        c.push_back({name, Kind::Keyboard, true, tableLength(name, Kind::Keyboard),
                     [f](HidLink& h, const Bytes& in) {
                         KeyboardCommands keyboard(h);
                         return f(keyboard, in);
                     }});
    };
    // One echo entry for each device kind, counted as a read. It sends the first four input bytes
    // straight through HidLink without a command object.
    for (Kind k : {Kind::Mouse, Kind::Keyboard})
        c.push_back({"00H echo", k, true, 0, [](HidLink& h, const Bytes& in) {
                         return outcomeOf(h.echo({in[0], in[1], in[2], in[3]}));
                     }});

    mw("01H", [](MouseCommands& m, const Bytes& in) { return m.setReportRate(in[0]); });
    // The modulo keeps the profile in 0..9: in[0] = 23 asks for profile 3.
    mw("02H", [](MouseCommands& m, const Bytes& in) { return m.setCurrentProfile(in[0] % 10); });
    mw("03H function options", [](MouseCommands& m, const Bytes& in) {
        return m.setFunctionOptions({in[0], in[1], in[2], in[3]});
    });
    mw("03H option bytes", [](MouseCommands& m, const Bytes& in) {
        return m.setOptionBytes({in[0], in[1], in[2], in[3]});
    });
    mw("04H", [](MouseCommands& m, const Bytes& in) {
        // Only the fifth value is bounded, to 0..3; the first four bytes go through as they are.
        return m.setSensitivity({in[0], in[1], in[2], in[3], static_cast<uint8_t>(in[4] % 4)});
    });
    mw("07H LED instruct", [](MouseCommands& m, const Bytes& in) {
        return m.setLedInstruct(in[0] % 2, {in[1], in[2], in[3]});
    });
    mw("0BH", [](MouseCommands& m, const Bytes& in) { return m.setCurrentDpiStage(in[0] % 8); });
    mw("0DH lighting", [](MouseCommands& m, const Bytes& in) {
        return m.setLighting({in[0], in[1], in[2]});
    });
    mw("10H", [](MouseCommands& m, const Bytes& in) {
        return m.setIndicatorColors(in[0] % 3, blockOf<24>(in, 8));
    });
    mw("11H", [](MouseCommands& m, const Bytes& in) {
        // The stage count is kept in 1..8: in[0] = 15 gives 1 + 7 = 8. The eight codes come from
        // bytes 8 to 15.
        return m.setDpiStages({static_cast<uint8_t>(1 + in[0] % 8), blockOf<8>(in, 8)});
    });
    mw("12H", [](MouseCommands& m, const Bytes& in) {
        // The matrix number runs 1..4 and the profile number 1..12; both payloads start at byte 8.
        return m.setKeyMatrix(1 + in[0] % 4, blockOf<mousereport::kMatrixBytes>(in, 8));
    });
    mw("13H", [](MouseCommands& m, const Bytes& in) {
        return m.setMacro(1 + in[0] % 12, blockOf<mousereport::kMacroBytes>(in, 8));
    });
    mr("81H", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readReportRate()); });
    mr("82H", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readCurrentProfile()); });
    mr("83H function options",
       [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readFunctionOptions()); });
    mr("84H", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readSensitivity()); });
    mr("87H",
       [](MouseCommands& m, const Bytes& in) { return outcomeOf(m.readLedInstruct(in[0] % 2)); });
    mr("8BH", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readCurrentDpiStage()); });
    mr("8DH lighting", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readLighting()); });
    mr("90H", [](MouseCommands& m, const Bytes& in) {
        return outcomeOf(m.readIndicatorColors(in[0] % 3));
    });
    mr("91H DPI", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readDpiStages()); });
    mr("92H matrix", [](MouseCommands& m, const Bytes&) { return outcomeOf(m.readKeyMatrix()); });
    mr("93H",
       [](MouseCommands& m, const Bytes& in) { return outcomeOf(m.readMacro(1 + in[0] % 12)); });

    kw("01H", [](KeyboardCommands& k, const Bytes& in) { return k.setReportRate(in[0]); });
    kw("02H", [](KeyboardCommands& k, const Bytes& in) { return k.setCurrentProfile(in[0] % 10); });
    kw("03H options", [](KeyboardCommands& k, const Bytes& in) {
        return k.setOptions({in[0], in[1], in[2], in[3]});
    });
    kw("04H", [](KeyboardCommands& k, const Bytes& in) {
        return k.setSensitivity({in[0], in[1], in[2], in[3]}, in[4] % 4);
    });
    kw("07H indicator", [](KeyboardCommands& k, const Bytes& in) {
        return k.setControlIndicatorLight(in[0], in[1]);
    });
    kw("08H", [](KeyboardCommands& k, const Bytes& in) {
        return k.setLedType(in[0], {in[1], in[2], in[3], in[4], in[5]});
    });
    kw("09H", [](KeyboardCommands& k, const Bytes& in) { return k.setMode(in[0]); });
    kw("0DH matrix", [](KeyboardCommands& k, const Bytes& in) {
        // The matrix starts at byte 0, so the selector bytes are part of its payload.
        return k.setKeyMatrix(slice(in, 0, keyboardreport::kMatrixBytes));
    });
    kw("0EH", [](KeyboardCommands& k, const Bytes& in) {
        return k.setKeysOnOff(slice(in, 8, keyboardreport::kKeysOnOffBytes));
    });
    kw("11H macro", [](KeyboardCommands& k, const Bytes& in) {
        // Macro numbers run 0..34, and the macro bytes start at byte 8.
        return k.setMacro(in[0] % 35, slice(in, 8, keyboardreport::kMacroBytes));
    });
    kw("12H picture", [](KeyboardCommands& k, const Bytes& in) {
        // The picture number runs 0..4 and in[1] goes through unbounded. The picture bytes start
        // at byte 0, so they overlap both selector bytes.
        return k.setUserPicture(in[0] % 5, in[1], slice(in, 0, keyboardreport::kPictureBytes));
    });
    kw("13H factory settings",
       [](KeyboardCommands& k, const Bytes&) { return k.restoreFactorySettings(); });
    kw("14H", [](KeyboardCommands& k, const Bytes& in) {
        // The colour index runs 0..7, followed by three colour bytes from in[1] to in[3].
        return k.setColor(in[0] % 8, {in[1], in[2], in[3]});
    });
    kr("80H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readFirmwareVersion()); });
    kr("81H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readReportRate()); });
    kr("82H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readCurrentProfile()); });
    kr("83H options", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readOptions()); });
    kr("84H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readSensitivity()); });
    kr("88H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readLedType()); });
    kr("89H", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readMode()); });
    kr("8DH matrix",
       [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readKeyMatrix()); });
    kr("8EH", [](KeyboardCommands& k, const Bytes&) { return outcomeOf(k.readKeysOnOff()); });
    kr("91H macro",
       [](KeyboardCommands& k, const Bytes& in) { return outcomeOf(k.readMacro(in[0] % 35)); });
    kr("92H picture", [](KeyboardCommands& k, const Bytes& in) {
        return outcomeOf(k.readUserPicture(in[0] % 5));
    });
    kr("94H",
       [](KeyboardCommands& k, const Bytes& in) { return outcomeOf(k.readColor(in[0] % 8)); });
    return c;
}

}  // namespace commands
