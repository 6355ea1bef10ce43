#include "MacroEncoder.h"

#include <algorithm>

#include "KeyNames.h"

namespace MacroEncoder {

const QString kDown = QStringLiteral("    [Down]");
const QString kUp = QStringLiteral("      [Up]");
const QString kDelay = QStringLiteral("   [Delay]");

namespace {

constexpr int kCommandWidth = 10;
constexpr int kMaxMergedDelayMs = 1270;      // 127 units of 10 ms in a key record
constexpr int kMaxShortDelayMs = 5100;       // 255 units of 20 ms in a short delay record
constexpr int kMaxCount = 0xFFFF;            // the long delay records carry 16 bits
constexpr int kMaxDelayMs = kMaxCount * 20;  // the longest delay a record can hold

class Writer {
public:
    explicit Writer(Encoded& out) : out_(out) { out_.stream << 0x00 << 0x01; }

    void record(std::initializer_list<int> bytes) {
        for (int b : bytes)
            out_.stream << static_cast<unsigned char>(b);
        out_.recordEnds.push_back(out_.stream.size());
    }
    void count16(int a, int b, int count) {
        count = std::min(count, kMaxCount);
        record({a, b, count / 256, count % 256});
    }
    // The first byte of the last record written.
    unsigned char& lastRecordHead() { return out_.stream[out_.stream.size() - 2]; }
    void finish() { out_.stream << 0x00 << 0x00; }

private:
    Encoded& out_;
};

}  // namespace

Line split(const QString& line) {
    return {line.left(std::max(0, int(line.size()) - kCommandWidth)), line.right(kCommandWidth)};
}

Encoded encode(const QStringList& lines, int device) {
    Encoded out;
    Writer w(out);
    // A short mouse delay rides in the delay bits of the record written just before it, unless
    // the line before it is a delay line, even one that gave no record (0 ms, not a number):
    // two delays in a row are two waits. The record it rides in must be a key record that
    // carries no delay yet: riding in the header, a delay record or a delay already merged
    // would overwrite bytes that mean something, so the delay then gets a record of its own.
    bool keyRecordFree = false;
    bool afterDelayLine = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const auto ignore = [&out, i] { out.ignored.push_back(i); };
        const auto [value, command] = split(line);
        const bool previousIsDelayLine = afterDelayLine;
        afterDelayLine = command == kDelay;
        if (command == kDown || command == kUp) {
            const unsigned char code = KeyNames::codeOf(value);
            if (code == 0) {
                ignore();
                continue;
            }
            w.record({command == kDown ? 0x01 : 0x81, code});
            keyRecordFree = true;
        } else if (command == kDelay) {
            bool ok = false;
            int g = value.toInt(&ok);
            if (!ok || g <= 0) {
                ignore();
                continue;
            }
            // Past this every delay record is full anyway; clamping first keeps the sums below
            // from overflowing.
            g = std::min(g, kMaxDelayMs);
            if (device == kMouse) {
                if (g <= kMaxMergedDelayMs && !previousIsDelayLine && keyRecordFree) {
                    unsigned char& head = w.lastRecordHead();
                    head = static_cast<unsigned char>((head & 0x80) | ((std::max(g, 10) + 5) / 10));
                } else if (g > kMaxMergedDelayMs && g <= kMaxShortDelayMs) {
                    w.record({(g + 10) / 20, 0x01});
                } else {
                    w.count16(0x00, 0x01, (std::max(g, 20) + 10) / 20);
                }
            } else if (device == kKeyboard) {
                w.count16(0x7F, 0x00, g / 10);
            } else {
                ignore();
                continue;
            }
            keyRecordFree = false;
        } else {
            ignore();
        }
    }
    w.finish();
    return out;
}

DeviceBuffer deviceBuffer(const Encoded& encoded, int size, std::optional<quint16> repeat) {
    DeviceBuffer out;
    out.bytes = QByteArray(size, '\0');
    int length = encoded.stream.size();
    if (length > size) {
        out.cut = true;
        int keep = 2;  // the header
        for (int end : encoded.recordEnds) {
            if (end + 2 > size)
                break;
            keep = end;
        }
        length = keep;  // the terminator follows as the zeros already in the buffer
    }
    for (int i = 0; i < length; ++i)
        out.bytes[i] = static_cast<char>(encoded.stream.at(i));
    if (repeat) {
        out.bytes[0] = static_cast<char>(*repeat >> 8);
        out.bytes[1] = static_cast<char>(*repeat & 0xFF);
    }
    return out;
}

}  // namespace MacroEncoder
