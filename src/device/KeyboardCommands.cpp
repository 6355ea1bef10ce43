/*
 * Turns each keyboard operation into one HidLink command for DeviceKind::Keyboard: a command byte
 * plus six parameter bytes. Writes go through send, some with a zero-padded data block, and return
 * its bool. Reads go through query and map the Reply into a value, taking either a field of the
 * 8-byte reply frame or the bulk payload. Where a setting has both a write and a read, the read
 * code is the write code with its top bit set, as 0x01 and 0x81.
 */
#include "KeyboardCommands.h"

#include <cstring>

#include "DeviceKind.h"
#include "HidLink.h"

namespace {
constexpr DeviceKind kKeyboard = DeviceKind::Keyboard;

// R1 of the reply frame, the byte after the echoed command; a failed query stays a failure through
// map.
Expected<uint8_t> byteOf(const Expected<HidLink::Reply>& reply) {
    return reply.map([](const HidLink::Reply& r) { return r.frame[1]; });
}

// The bytes the link collected for the command, returned as they came, with no length check here.
Expected<std::vector<uint8_t>> payloadOf(const Expected<HidLink::Reply>& reply) {
    return reply.map([](const HidLink::Reply& r) { return r.payload; });
}

// Overlays the frame with FourBytesReply and takes R1..R4.
Expected<std::array<uint8_t, 4>> fourBytesOf(const Expected<HidLink::Reply>& reply) {
    return reply.map([](const HidLink::Reply& r) {
        return HidLink::frameAs<keyboardreport::FourBytesReply>(r.frame).bytes;
    });
}

// A block no shorter than the command carries: the link reads that many bytes from it.
std::vector<uint8_t> padded(std::vector<uint8_t> block, size_t size) {
    // Only grows, filling with zeros: 20 key bytes become 21 with one zero at the end, and a
    // longer block comes back untouched.
    if (block.size() < size)
        block.resize(size, 0);
    return block;
}
}  // namespace

bool KeyboardCommands::setReportRate(uint8_t code) {
    return link_.send(kKeyboard, 0x01, {code, 0, 0, 0, 0, 0});
}

bool KeyboardCommands::setCurrentProfile(uint8_t profile) {
    return link_.send(kKeyboard, 0x02, {profile, 0, 0, 0, 0, 0});
}

bool KeyboardCommands::setOptions(const std::array<uint8_t, 4>& b) {
    return link_.send(kKeyboard, 0x03, {b[0], b[1], b[2], b[3], 0, 0});
}

bool KeyboardCommands::setSensitivity(const std::array<uint8_t, 4>& v, uint8_t index) {
    return link_.send(kKeyboard, 0x04, {v[0], v[1], v[2], v[3], index, 0});
}

bool KeyboardCommands::setControlIndicatorLight(uint8_t effect, uint8_t frequency) {
    return link_.send(kKeyboard, 0x07, {effect, frequency, 0, 0, 0, 0});
}

bool KeyboardCommands::setLedType(uint8_t option, const keyboardreport::LedType& l) {
    // The six parameters land in R1..R6, so the LED fields sit at R2..R6, where LedTypeReply reads
    // them back.
    return link_.send(kKeyboard, 0x08, {option, l.effect, l.speed, l.light, l.color, l.direction});
}

bool KeyboardCommands::setMode(uint8_t mode) {
    return link_.send(kKeyboard, 0x09, {mode, 0, 0, 0, 0, 0});
}

bool KeyboardCommands::setKeyMatrix(const std::vector<uint8_t>& matrix) {
    // The padded vector is a temporary that lasts to the end of this full expression, so the
    // pointer from data() stays valid for the whole send call.
    return link_.send(kKeyboard, 0x0D, {0, 0, 8, 0, 0, 0},
                      padded(matrix, keyboardreport::kMatrixBytes).data());
}

bool KeyboardCommands::setKeysOnOff(const std::vector<uint8_t>& keys) {
    return link_.send(kKeyboard, 0x0E, {0, 0, keyboardreport::kKeysOnOffBytes, 0, 0, 0},
                      padded(keys, keyboardreport::kKeysOnOffBytes).data());
}

bool KeyboardCommands::setMacro(uint8_t macroId, const std::vector<uint8_t>& macro) {
    return link_.send(kKeyboard, 0x11, {0, macroId, 3, 0, 0, 0},
                      padded(macro, keyboardreport::kMacroBytes).data());
}

bool KeyboardCommands::setUserPicture(uint8_t index, uint8_t option,
                                      const std::vector<uint8_t>& picture) {
    return link_.send(kKeyboard, 0x12, {0, index, 8, option, 0, 0},
                      padded(picture, keyboardreport::kPictureBytes).data());
}

bool KeyboardCommands::restoreFactorySettings() {
    return link_.send(kKeyboard, 0x13, {0xFF, 0, 0, 0, 0, 0});
}

bool KeyboardCommands::setColor(uint8_t index, const keyboardreport::Color& c) {
    // Index in R2 and colour in R3..R5, the same places ColorReply reads back.
    return link_.send(kKeyboard, 0x14, {0, index, c.r, c.g, c.b, 0});
}

Expected<uint8_t> KeyboardCommands::readReportRate() {
    return byteOf(link_.query(kKeyboard, 0x81, {}));
}

Expected<uint8_t> KeyboardCommands::readCurrentProfile() {
    return byteOf(link_.query(kKeyboard, 0x82, {}));
}

Expected<QString> KeyboardCommands::readFirmwareVersion() {
    return link_.query(kKeyboard, 0x80, {}).map([](const HidLink::Reply& r) {
        const auto v = HidLink::frameAs<keyboardreport::VersionReply>(r.frame);
        // Major in lowercase hexadecimal without padding, minor as two uppercase hex digits: major
        // 0x1b and minor 0x0c give "1b.0C".
        return QString::number(v.major, 16) + QLatin1Char('.') +
               QStringLiteral("%1").arg(v.minor, 2, 16, QLatin1Char('0')).toUpper();
    });
}

Expected<std::array<uint8_t, 4>> KeyboardCommands::readOptions() {
    return fourBytesOf(link_.query(kKeyboard, 0x83, {}));
}

Expected<std::array<uint8_t, 4>> KeyboardCommands::readSensitivity() {
    return fourBytesOf(link_.query(kKeyboard, 0x84, {}));
}

Expected<keyboardreport::LedType> KeyboardCommands::readLedType() {
    return link_.query(kKeyboard, 0x88, {}).map([](const HidLink::Reply& r) {
        return HidLink::frameAs<keyboardreport::LedTypeReply>(r.frame).led;
    });
}

Expected<uint8_t> KeyboardCommands::readMode() {
    return byteOf(link_.query(kKeyboard, 0x89, {}));
}

Expected<std::vector<uint8_t>> KeyboardCommands::readKeyMatrix() {
    return payloadOf(link_.query(kKeyboard, 0x8D, {}));
}

Expected<std::vector<uint8_t>> KeyboardCommands::readKeysOnOff() {
    return payloadOf(link_.query(kKeyboard, 0x8E, {}));
}

Expected<std::vector<uint8_t>> KeyboardCommands::readMacro(uint8_t macroId) {
    // The macro id goes in R2, where setMacro puts it too.
    return payloadOf(link_.query(kKeyboard, 0x91, {0, macroId, 0, 0, 0, 0}));
}

Expected<std::vector<uint8_t>> KeyboardCommands::readUserPicture(uint8_t index) {
    return payloadOf(link_.query(kKeyboard, 0x92, {0, index, 0, 0, 0, 0}));
}

Expected<keyboardreport::Color> KeyboardCommands::readColor(uint8_t index) {
    return link_.query(kKeyboard, 0x94, {0, index, 0, 0, 0, 0}).map([](const HidLink::Reply& r) {
        return HidLink::frameAs<keyboardreport::ColorReply>(r.frame).color;
    });
}
