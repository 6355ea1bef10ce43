#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

#include "DeviceKind.h"

// Turns macro action lines ("A" + "    [Down]", "50" + "   [Delay]", ...) into the byte
// stream a device keeps in a macro slot: header 00 01, one record per recognised line, and the
// terminator 00 00. Pure functions of their input: no files, no device.
namespace MacroEncoder {

constexpr int kKeyboard = deviceRow(DeviceKind::Keyboard);
constexpr int kMouse = deviceRow(DeviceKind::Mouse);
constexpr int kMouseBufferSize = kMouseDevice.macroBufferSize;
constexpr int kKeyboardBufferSize = kKeyboardDevice.macroBufferSize;

// The three command fields, right-aligned in ten characters.
extern const QString kDown;
extern const QString kUp;
extern const QString kDelay;

// An action line: its value (a key's name or a delay in ms), then its command field.
struct Line {
    QString value;
    QString command;
};
Line split(const QString& line);

struct Encoded {
    QList<unsigned char> stream;  // header, records, terminator
    std::vector<int> recordEnds;  // offset just past each record, in order
    std::vector<int> ignored;     // 0-based numbers of the lines that gave no record
};

// `device` is the current device (0 keyboard, 1 mouse): it decides how delays are encoded.
Encoded encode(const QStringList& lines, int device);
inline QList<unsigned char> macroIncode(const QStringList& lines, int device) {
    return encode(lines, device).stream;
}

struct DeviceBuffer {
    QByteArray bytes;  // exactly the buffer size, zero after the stream
    bool cut = false;  // the stream did not fit; whole records were dropped from its end
};
// The buffer a download sends. A stream too long for it keeps the header and as many whole
// records as leave room for the terminator, then ends with 00 00. `repeat`, when given,
// replaces the header (high byte first), as the mouse expects.
DeviceBuffer deviceBuffer(const Encoded& encoded, int size, std::optional<quint16> repeat);

}  // namespace MacroEncoder
