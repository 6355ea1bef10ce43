#pragma once

// Every command of both command sets as one table, for the parts of the harness that drive
// them all: caller values and parameters come from one block of input bytes, so a call can be
// repeated exactly, and each call answers whether it claimed an answer and what it handed back.
#include <functional>
#include <vector>

#include "CommandTable.h"
#include "HidLink.h"
#include "VirtualDevice.h"

namespace commands {

using Kind = VirtualDevice::Kind;
using Bytes = std::vector<uint8_t>;

struct Outcome {
    bool ok = false;
    Bytes values;
};
using Caller = std::function<Outcome(HidLink&, const Bytes&)>;

struct Command {
    const char* name;
    Kind kind;
    bool read;
    int length;             // payload bytes, the most the command table allows
    bool partialOnFailure;  // a failed block read may keep reports that did arrive
    Caller call;
};

// The command's code ("12H ..." is 12H) and the most payload bytes the link's table gives it.
inline int tableLength(const char* name, Kind kind) {
    const uint8_t code = static_cast<uint8_t>(QByteArray(name, 2).toInt(nullptr, 16));
    const commandtable::Command* c =
        commandtable::find(kind == Kind::Mouse ? DeviceKind::Mouse : DeviceKind::Keyboard, code);
    return c ? c->length : 0;
}

// Caller values and parameters all come from `in`, so a call can be repeated exactly.
inline std::vector<Command> all() {
    auto writeOk = [](HidLink&) { return Outcome{true, {}}; };
    std::vector<Command> c;
    auto w = [&](const char* name, Kind k, std::function<void(HidLink&, Bytes)> f) {
        c.push_back({name, k, false, tableLength(name, k), false,
                     [f, writeOk](HidLink& h, const Bytes& in) {
                         f(h, in);
                         return writeOk(h);
                     }});
    };
    auto r = [&](const char* name, Kind k, bool partial, Caller f) {
        c.push_back({name, k, true, tableLength(name, k), partial, std::move(f)});
    };
    for (Kind k : {Kind::Mouse, Kind::Keyboard}) {
        w("01H", k, [](HidLink& h, Bytes in) { h.hid_01H_SetReportRate(in[0]); });
        w("02H", k, [](HidLink& h, Bytes in) { h.hid_02H_SetCurrentProfile(in[0] % 10); });
        w("03H keyboard option", k,
          [](HidLink& h, Bytes in) { h.hid_03H_SetKeyboardoption(in[0], in[1], in[2], in[3]); });
        w("04H", k, [](HidLink& h, Bytes in) {
            h.hid_04H_SetButtonSensitivity(in[0], in[1], in[2], in[3], in[4] % 4);
        });
        r("81H", k, false, [](HidLink& h, const Bytes& in) {
            uchar v = in[0];
            h.hid_81H_GetReportRate(v);
            return Outcome{h.lastReadOk(), {v}};
        });
        r("82H", k, false, [](HidLink& h, const Bytes& in) {
            uchar v = in[0];
            h.hid_82H_GetCurrentProfile(v);
            return Outcome{h.lastReadOk(), {v}};
        });
        r("83H keyboard option", k, false, [](HidLink& h, const Bytes& in) {
            uchar a = in[0], b = in[1], cc = in[2], d = in[3];
            h.hid_83H_GetKeyboardoption(a, b, cc, d);
            return Outcome{h.lastReadOk(), {a, b, cc, d}};
        });
        r("00H echo", k, false, [](HidLink& h, const Bytes& in) {
            uchar a = in[0], b = in[1], cc = in[2], d = in[3];
            const bool ok = h.hid_00H_GetSecrecyCode(a, b, cc, d);
            return Outcome{ok, {a, b, cc, d}};
        });
    }
    const Kind m = Kind::Mouse;
    w("03H function option", m,
      [](HidLink& h, Bytes in) { h.hid_03H_SetFunctionOption(in[0], in[1], in[2], in[3]); });
    w("07H LED instruct", m, [](HidLink& h, Bytes in) {
        h.hid_07H_SetLEDInstructFunction(in[0] % 2, in[1], in[2], in[3]);
    });
    w("0BH", m, [](HidLink& h, Bytes in) { h.hid_0BH_SetCurrentDPIStage(in[0] % 8); });
    w("0DH RGB", m, [](HidLink& h, Bytes in) { h.hid_0DH_SetRGBLedEffect(in[0], in[1], in[2]); });
    w("10H", m,
      [](HidLink& h, Bytes in) { h.hid_10H_SetLED8StageColor(in[0] % 3, in.data() + 8); });
    w("11H", m, [](HidLink& h, Bytes in) { h.hid_11H_SetDPISet(1 + in[0] % 8, in.data() + 8); });
    w("12H", m, [](HidLink& h, Bytes in) { h.hid_12H_SetKeyMatrix(in.data() + 8, 1 + in[0] % 4); });
    w("13H", m, [](HidLink& h, Bytes in) { h.hid_13H_SetMacroKey(1 + in[0] % 12, in.data() + 8); });
    r("83H function option", m, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2];
        h.hid_83H_GetFunctionOption(a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    r("87H", m, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[1], b = in[2], cc = in[3];
        const bool ok = h.hid_87H_GetLEDInstructFunction(in[0] % 2, a, b, cc);
        return Outcome{ok, {a, b, cc}};
    });
    r("8BH", m, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0];
        h.hid_8BH_GetCurrentDPIStage(a);
        return Outcome{h.lastReadOk(), {a}};
    });
    r("8DH RGB", m, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2];
        h.hid_8DH_GetRGBLedEffect(a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    r("90H", m, true, [](HidLink& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 32);
        h.hid_90H_GetLED8StageColor(in[0] % 3, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("91H DPI", m, false, [](HidLink& h, const Bytes& in) {
        uchar stages = in[0];
        Bytes b(in.begin() + 8, in.begin() + 16);
        const bool ok = h.hid_91H_GetDPISet(stages, b.data());
        b.push_back(stages);
        return Outcome{ok, b};
    });
    r("92H matrix", m, true, [](HidLink& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 72);
        h.hid_92H_GetKeyMatrix(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("93H", m, true, [](HidLink& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 136);
        h.hid_93H_GetMacroKey(1 + in[0] % 12, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    const Kind k = Kind::Keyboard;
    w("07H indicator", k,
      [](HidLink& h, Bytes in) { h.hid_07H_SetControlIndicatorLight(in[0], in[1]); });
    w("08H", k,
      [](HidLink& h, Bytes in) { h.hid_08H_SetLEDType(in[0], in[1], in[2], in[3], in[4], in[5]); });
    w("09H", k, [](HidLink& h, Bytes in) { h.hid_09H_SetKeyboardMode(in[0]); });
    w("0DH matrix", k, [](HidLink& h, Bytes in) { h.hid_0DH_SetKeyMatrix(in.data()); });
    w("0EH", k, [](HidLink& h, Bytes in) { h.hid_0EH_SetKeyOnOff(in.data() + 8); });
    w("11H macro", k,
      [](HidLink& h, Bytes in) { h.hid_11H_SetMacroKey(in[0] % 35, in.data() + 8); });
    w("12H picture", k,
      [](HidLink& h, Bytes in) { h.hid_12H_SetUserPicture(in[0] % 5, in[1], in.data()); });
    w("13H recovery", k, [](HidLink& h, Bytes) { h.hid_13H_SetRecoveryData(); });
    w("14H", k, [](HidLink& h, Bytes in) { h.hid_14H_SetColor(in[0] % 8, in[1], in[2], in[3]); });
    r("80H", k, false, [](HidLink& h, const Bytes&) {
        QString v = QStringLiteral("x");
        h.hid_80H_GetFWVersion(v);
        const QByteArray t = v.toLatin1();
        return Outcome{h.lastReadOk(), Bytes(t.begin(), t.end())};
    });
    r("84H", k, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2], d = in[3];
        h.hid_84H_GetButtonSensitivity(a, b, cc, d);
        return Outcome{h.lastReadOk(), {a, b, cc, d}};
    });
    r("88H", k, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2], d = in[3], e = in[4];
        h.hid_88H_GetLEDType(a, b, cc, d, e);
        return Outcome{h.lastReadOk(), {a, b, cc, d, e}};
    });
    r("89H", k, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[0];
        h.hid_89H_GetKeyboardMode(a);
        return Outcome{h.lastReadOk(), {a}};
    });
    r("8DH matrix", k, true, [](HidLink& h, const Bytes& in) {
        Bytes b = in;
        h.hid_8DH_GetKeyMatrix(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("8EH", k, true, [](HidLink& h, const Bytes& in) {
        Bytes b(in.begin(), in.begin() + 21);
        h.hid_8EH_GetKeyOnOff(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("91H macro", k, true, [](HidLink& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 200);
        h.hid_91H_GetMacroKey(in[0] % 35, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("92H picture", k, true, [](HidLink& h, const Bytes& in) {
        Bytes b = in;
        h.hid_92H_GetUserPicture(in[0] % 5, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("94H", k, false, [](HidLink& h, const Bytes& in) {
        uchar a = in[1], b = in[2], cc = in[3];
        h.hid_94H_GetColor(in[0] % 8, a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    return c;
}

}  // namespace commands
