/*
 * Turns each mouse operation into one HidLink command for DeviceKind::Mouse: a command byte and
 * six parameter bytes, plus a data block for the bulk writes. Reads map a successful Reply either
 * by overlaying a mousereport struct on its 8-byte frame or by copying its payload into a fixed
 * array. Every write code here has a read at the code plus 0x80, such as 0x12 and 0x92.
 */
#include "MouseCommands.h"

#include <QThread>
#include <algorithm>
#include <cstring>

#include "DeviceKind.h"
#include "HidLink.h"

namespace {
constexpr DeviceKind kMouse = DeviceKind::Mouse;

// Copies at most N payload bytes into a zeroed array: a 5-byte payload into 8 leaves the last 3
// zero, and a longer one is cut at N.
template <size_t N>
std::array<uint8_t, N> payloadAs(const std::vector<uint8_t>& payload) {
    std::array<uint8_t, N> out{};
    std::copy_n(payload.begin(), std::min(payload.size(), N), out.begin());
    return out;
}

Expected<uint8_t> byteOf(const Expected<HidLink::Reply>& reply) {
    return reply.map([](const HidLink::Reply& r) {
        return HidLink::frameAs<mousereport::ByteReply>(r.frame).value;
    });
}
}  // namespace

bool MouseCommands::setReportRate(uint8_t code) {
    return link_.send(kMouse, 0x01, {code, 0, 0, 0, 0, 0});
}

bool MouseCommands::setCurrentProfile(uint8_t profile) {
    // The sleep follows the send whatever its result and blocks the calling thread for 8 ms.
    const bool sent = link_.send(kMouse, 0x02, {profile, 0, 0, 0, 0, 0});
    // The mouse takes a moment to change profile and sends no ready report for it.
    QThread::msleep(8);
    return sent;
}

bool MouseCommands::setFunctionOptions(const mousereport::FunctionOptions& o) {
    return link_.send(kMouse, 0x03, {o.sensorType, o.rate, o.option1, o.option2, 0, 0});
}

bool MouseCommands::setOptionBytes(const mousereport::FunctionOptions& o) {
    // Same frame as setFunctionOptions; it differs only by the explicit null block and the false
    // flag handed to send.
    return link_.send(kMouse, 0x03, {o.sensorType, o.rate, o.option1, o.option2, 0, 0}, nullptr,
                      false);
}

bool MouseCommands::setSensitivity(const mousereport::Sensitivity& s) {
    return link_.send(kMouse, 0x04, {s.cursorBack, s.steps, s.xOffset, s.yOffset, s.slot, 0});
}

bool MouseCommands::setLedInstruct(uint8_t type, const mousereport::LedInstruct& i) {
    return link_.send(kMouse, 0x07, {type, i.option1, i.option2, i.option3, 0, 0});
}

bool MouseCommands::setCurrentDpiStage(uint8_t stage) {
    return link_.send(kMouse, 0x0B, {stage, 0, 0, 0, 0, 0});
}

bool MouseCommands::setLighting(const mousereport::Lighting& l) {
    return link_.send(kMouse, 0x0D, {l.effect, l.option1, l.option2, 0, 0, 0});
}

bool MouseCommands::setIndicatorColors(uint8_t type, const std::array<uint8_t, 24>& block) {
    // As many bytes as the colour type's read answers: 4 palette bytes or 24 RGB values.
    const uint8_t length = type == mousereport::kColorTypePalette ? 4 : 24;
    return link_.send(kMouse, 0x10, {type, length, 0, 0, 0, 0}, block.data());
}

bool MouseCommands::setDpiStages(const mousereport::DpiStages& s) {
    // The stage count goes in R1 and the fixed block length of 8 in R2, followed by the 8 stage
    // codes.
    return link_.send(kMouse, 0x11, {s.stageCount, mousereport::kStages, 0, 0, 0, 0},
                      s.codes.data());
}

bool MouseCommands::setKeyMatrix(uint8_t number, const mousereport::KeyMatrix& matrix) {
    // Matrix number in R1 and its 64-byte length in R2; the matrix array is sent whole.
    return link_.send(kMouse, 0x12, {number, mousereport::kMatrixBytes, 0x08, 0, 0, 0},
                      matrix.data());
}

bool MouseCommands::setMacro(uint8_t slot, const mousereport::Macro& macro) {
    return link_.send(kMouse, 0x13, {slot, mousereport::kMacroBytes, 0, 0, 0, 0}, macro.data());
}

Expected<uint8_t> MouseCommands::readReportRate() {
    return byteOf(link_.query(kMouse, 0x81, {}));
}

Expected<uint8_t> MouseCommands::readCurrentProfile() {
    return byteOf(link_.query(kMouse, 0x82, {}));
}

Expected<mousereport::FunctionOptions> MouseCommands::readFunctionOptions() {
    return link_.query(kMouse, 0x83, {}).map([](const HidLink::Reply& r) {
        return HidLink::frameAs<mousereport::FunctionOptionsReply>(r.frame).options;
    });
}

Expected<mousereport::Sensitivity> MouseCommands::readSensitivity() {
    return link_.query(kMouse, 0x84, {}).map([](const HidLink::Reply& r) {
        const auto f = HidLink::frameAs<mousereport::SensitivityReply>(r.frame);
        // The reply has no slot byte, so slot comes back as 0.
        return mousereport::Sensitivity{f.cursorBack, f.steps, f.xOffset, f.yOffset, 0};
    });
}

Expected<mousereport::LedInstruct> MouseCommands::readLedInstruct(uint8_t type) {
    return link_.query(kMouse, 0x87, {type, 0, 0, 0, 0, 0}).map([](const HidLink::Reply& r) {
        return HidLink::frameAs<mousereport::LedInstructReply>(r.frame).instruct;
    });
}

Expected<uint8_t> MouseCommands::readCurrentDpiStage() {
    return byteOf(link_.query(kMouse, 0x8B, {}));
}

Expected<mousereport::Lighting> MouseCommands::readLighting() {
    return link_.query(kMouse, 0x8D, {}).map([](const HidLink::Reply& r) {
        return HidLink::frameAs<mousereport::LightingReply>(r.frame).lighting;
    });
}

Expected<std::vector<uint8_t>> MouseCommands::readIndicatorColors(uint8_t type) {
    return link_.query(kMouse, 0x90, {type, 0, 0, 0, 0, 0}).map([](const HidLink::Reply& r) {
        // The payload is passed on as it came; its length is not checked against the colour type.
        return r.payload;
    });
}

Expected<mousereport::DpiStages> MouseCommands::readDpiStages() {
    // With a bulk phase the reply frame comes as the device sent it, R1 included.
    return link_.query(kMouse, 0x91, {}).map([](const HidLink::Reply& r) {
        // Stage count from R1 of the frame, codes from the payload, zero-filled when fewer than 8
        // arrived.
        return mousereport::DpiStages{HidLink::frameAs<mousereport::ByteReply>(r.frame).value,
                                      payloadAs<mousereport::kStages>(r.payload)};
    });
}

Expected<mousereport::KeyMatrix> MouseCommands::readKeyMatrix() {
    // R1 = 1 asks for matrix 1.
    return link_.query(kMouse, 0x92, {1, 0, 0, 0, 0, 0}).map([](const HidLink::Reply& r) {
        return payloadAs<mousereport::kMatrixBytes>(r.payload);
    });
}

Expected<mousereport::Macro> MouseCommands::readMacro(uint8_t slot) {
    return link_.query(kMouse, 0x93, {slot, 0, 0, 0, 0, 0}).map([](const HidLink::Reply& r) {
        return payloadAs<mousereport::kMacroBytes>(r.payload);
    });
}
