// The command sets of the mouse, the keyboard and the commands both share: one line per
// command stating its code, parameters, payload and reply template. Whether it settles and how
// long its payload is come from the command table.
#include <QDebug>
#include <cstring>

#include "CommandTable.h"
#include "Hid_Thread.h"
#include "X7Log.h"

// Unlike the other reads, the echo command takes the lock, fills the report and runs its own
// bounded exchange instead of going through issueRead. Only an Ok exchange returns true; a Failed
// one still copies back whatever inReport holds and releases the lock.
bool Hid_Thread::hid_00H_GetSecrecyCode(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4) {
    // When the command lock can't be taken, nothing is sent and the four bytes keep the caller's
    // values.
    if (!waitCmdDone()) {
        qCDebug(lcDevice).noquote() << QStringLiteral("cmd Failed 00");
        return false;
    }
    fillOutReport(0x00, {byte1, byte2, byte3, byte4, 0, 0});
    // Cleared so that no earlier reply's bytes can be read back as this command's answer.
    std::memset(inReport, 0, sizeof inReport);
    const auto dev = deviceAt(curDevice());
    // The device pointer is captured by value, so the device outlives this call if the transfer
    // keeps running after the deadline. The data length of 0 means only the 8-byte reply is read.
    const ReadResult result = runBounded([this, dev] { return transferRead(dev, 0); });
    if (!reached(result)) {
        byte1 = byte2 = byte3 = byte4 = 0;  // what a failed exchange leaves behind
        return false;
    }
    byte1 = inReport[2];
    byte2 = inReport[3];
    byte3 = inReport[4];
    byte4 = inReport[5];
    // Only on Ok and Failed does this thread still hold the lock; on NoAnswer the still-running
    // transfer releases it when it ends.
    releaseLock();
    return result == ReadResult::Ok;
}

// ----- Mouse commands that write -----

void Hid_Thread::hid_03H_SetFunctionOption(uchar type, uchar rate, uchar option1, uchar option2) {
    // The kind-taking overload asks the mouse's command table for the payload length and whether
    // to settle, so single-report writes like this pass no payload.
    issueWrite(DeviceKind::Mouse, 0x03, {type, rate, option1, option2, 0, 0});
}

void Hid_Thread::hid_07H_SetLEDInstructFunction(uchar type, uchar option1, uchar option2,
                                                uchar option3) {
    issueWrite(DeviceKind::Mouse, 0x07, {type, option1, option2, option3, 0, 0});
}

void Hid_Thread::hid_0BH_SetCurrentDPIStage(uchar dpiStage) {
    issueWrite(DeviceKind::Mouse, 0x0B, {dpiStage, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2) {
    issueWrite(DeviceKind::Mouse, 0x0D, {effect, option1, option2, 0, 0, 0});
}

void Hid_Thread::hid_10H_SetLED8StageColor(uchar type, uchar* src24) {
    // As many bytes as the colour type's read answers: 4 palette bytes or 24 RGB values.
    const int length = commandtable::payloadLength(DeviceKind::Mouse, 0x90, {type, 0, 0, 0, 0, 0});
    // The int length is narrowed to one byte as P2; the lengths named above (4 or 24) fit.
    issueWrite(DeviceKind::Mouse, 0x10, {type, static_cast<uint8_t>(length), 0, 0, 0, 0}, src24);
}

void Hid_Thread::hid_11H_SetDPISet(uchar dpiStage, uchar* src8) {
    // P2 is 8, the size of the src8 block, just as 12H and 13H put 0x40 (64) and 0x80 (128) there
    // for their blocks.
    issueWrite(DeviceKind::Mouse, 0x11, {dpiStage, 8, 0, 0, 0, 0}, src8);
}

void Hid_Thread::hid_12H_SetKeyMatrix(uchar* src64, uchar index) {
    issueWrite(DeviceKind::Mouse, 0x12, {index, 0x40, 0x08, 0, 0, 0}, src64);
}

void Hid_Thread::hid_13H_SetMacroKey(uchar macroId, uchar* src128) {
    issueWrite(DeviceKind::Mouse, 0x13, {macroId, 0x80, 0, 0, 0, 0}, src128);
}

// ----- Mouse commands that read -----

void Hid_Thread::hid_83H_GetFunctionOption(uchar& type, uchar& option1, uchar& option2) {
    // With an empty template, a Failed exchange leaves the three outputs zero. NoLock and NoAnswer
    // leave them untouched. inReport[3] is not read back.
    if (!reached(issueRead(0x83, {}, {})))
        return;
    type = inReport[2];
    option1 = inReport[4];
    option2 = inReport[5];
}

bool Hid_Thread::hid_87H_GetLEDInstructFunction(uchar type, uchar& option1, uchar& option2,
                                                uchar& option3) {
    // Only an Ok exchange writes the outputs, so a failed read never replaces the caller's values
    // with template zeros.
    if (issueRead(0x87, {type, 0, 0, 0, 0, 0}, {}) != ReadResult::Ok)
        return false;
    option1 = inReport[3];
    option2 = inReport[4];
    option3 = inReport[5];
    return true;
}

void Hid_Thread::hid_8BH_GetCurrentDPIStage(uchar& dpiStage) {
    if (!reached(issueRead(0x8B, {}, {})))
        return;
    dpiStage = inReport[2];
}

void Hid_Thread::hid_8DH_GetRGBLedEffect(uchar& effect, uchar& option1, uchar& option2) {
    if (!reached(issueRead(0x8D, {}, {})))
        return;
    effect = inReport[2];
    option1 = inReport[3];
    option2 = inReport[4];
}

void Hid_Thread::hid_90H_GetLED8StageColor(uchar type, uchar* src24) {
    // The result is not checked: issueRead copies dataBuf back into src24 whatever the outcome.
    issueRead(DeviceKind::Mouse, 0x90, {type, 0, 0, 0, 0, 0}, {}, src24);
}

bool Hid_Thread::hid_91H_GetDPISet(uchar& dpiMAXStage, uchar* src8) {
    uint8_t codes[8];
    // issueRead copies its block back whatever the outcome, so it works on a copy, and src8 is
    // overwritten only when the read succeeds.
    std::memcpy(codes, src8, sizeof codes);
    if (issueRead(DeviceKind::Mouse, 0x91, {}, {}, codes) != ReadResult::Ok)
        return false;
    dpiMAXStage = inReport[2];
    std::memcpy(src8, codes, sizeof codes);
    return true;
}

void Hid_Thread::hid_92H_GetKeyMatrix(uchar* src64) {
    // P1 is 1 here, and the template echoes the command code in R0.
    issueRead(DeviceKind::Mouse, 0x92, {1, 0, 0, 0, 0, 0}, {0x92, 0, 0, 0, 0, 0, 0, 0}, src64);
}

void Hid_Thread::hid_93H_GetMacroKey(uchar macroId, uchar* src128) {
    issueRead(DeviceKind::Mouse, 0x93, {macroId, 0, 0, 0, 0, 0}, {}, src128);
}

// ----- Shared commands -----

void Hid_Thread::hid_01H_SetReportRate(uchar rate) {
    issueWrite(DeviceKind::Mouse, 0x01, {rate, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid_02H_SetCurrentProfile(uchar profile) {
    issueWrite(DeviceKind::Mouse, 0x02, {profile, 0, 0, 0, 0, 0});
    // The 8 ms pause runs on the caller's thread right after the detached transfer is started; it
    // does not wait for that transfer to end.
    QThread::msleep(8);
}

void Hid_Thread::hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4) {
    issueWrite(DeviceKind::Keyboard, 0x03, {byte1, byte2, byte3, byte4, 0, 0});
}

void Hid_Thread::hid_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                              uchar index) {
    issueWrite(DeviceKind::Mouse, 0x04, {sens1, sens2, sens3, sens4, index, 0});
}

void Hid_Thread::hid_81H_GetReportRate(uchar& rate) {
    // Template byte Rn comes back in inReport[n+1], so on a Failed exchange rate receives its own
    // value again instead of zero.
    if (!reached(issueRead(0x81, {}, {0x81, rate, 0, 0, 0, 0, 0, 0})))
        return;
    rate = inReport[2];
}

void Hid_Thread::hid_82H_GetCurrentProfile(uchar& profile) {
    if (!reached(issueRead(0x82, {}, {0x82, profile, 0, 0, 0, 0, 0, 0})))
        return;
    profile = inReport[2];
}

void Hid_Thread::hid_83H_GetKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4) {
    // The template echoes all four inputs, so a failed read leaves them as they were.
    if (!reached(issueRead(0x83, {}, {0x83, byte1, byte2, byte3, byte4, 0, 0, 0})))
        return;
    byte1 = inReport[2];
    byte2 = inReport[3];
    byte3 = inReport[4];
    byte4 = inReport[5];
}

// ----- Keyboard commands that write -----

void Hid_Thread::hid_07H_SetControlIndicatorLight(uchar effect, uchar frequenty) {
    issueWrite(DeviceKind::Keyboard, 0x07, {effect, frequenty, 0, 0, 0, 0});
}

void Hid_Thread::hid_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light,
                                    uchar color, uchar direction) {
    issueWrite(DeviceKind::Keyboard, 0x08, {option, effect, speed, light, color, direction});
}

void Hid_Thread::hid_09H_SetKeyboardMode(uchar mode) {
    issueWrite(DeviceKind::Keyboard, 0x09, {mode, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid_0DH_SetKeyMatrix(uchar* src512) {
    // P3 is 8 here, as in 12H, the other 512-byte keyboard write; 11H puts 3 there for 192 bytes
    // and 0Eh puts 0x15 (21) for 21 bytes.
    issueWrite(DeviceKind::Keyboard, 0x0D, {0, 0, 8, 0, 0, 0}, src512);
}

void Hid_Thread::hid_0EH_SetKeyOnOff(uchar* src21) {
    issueWrite(DeviceKind::Keyboard, 0x0E, {0, 0, 0x15, 0, 0, 0}, src21);
}

void Hid_Thread::hid_11H_SetMacroKey(uchar macroId, uchar* src192) {
    issueWrite(DeviceKind::Keyboard, 0x11, {0, macroId, 3, 0, 0, 0}, src192);
}

void Hid_Thread::hid_12H_SetUserPicture(uchar index, uchar option, uchar* src512) {
    issueWrite(DeviceKind::Keyboard, 0x12, {0, index, 8, option, 0, 0}, src512);
}

void Hid_Thread::hid_13H_SetRecoveryData() {
    // Takes no arguments; P1 is fixed at 0xFF.
    issueWrite(DeviceKind::Keyboard, 0x13, {0xFF, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue) {
    issueWrite(DeviceKind::Keyboard, 0x14, {0, index, rValue, gValue, bValue, 0});
}

// ----- Keyboard commands that read -----

void Hid_Thread::hid_80H_GetFWVersion(QString& version) {
    const ReadResult result = issueRead(0x80, {}, {0x80, 0, 0, 0, 0, 0, 0, 0});
    // Without the lock the caller's string stays as it was; NoAnswer and Failed both give
    // "unknown".
    if (result == ReadResult::NoLock)
        return;
    if (result != ReadResult::Ok) {
        version = QStringLiteral("unknown");
        return;
    }
    // Only the minor part is padded and upper-cased. For example, bytes 0x1b and 0x05 give
    // "1b.05", and 0x01 and 0x0a give "1.0A".
    version = QString::number(inReport[2], 16) + QLatin1Char('.') +
              QStringLiteral("%1").arg(inReport[3], 2, 16, QLatin1Char('0')).toUpper();
}

void Hid_Thread::hid_84H_GetButtonSensitivity(uchar& sens1, uchar& sens2, uchar& sens3,
                                              uchar& sens4) {
    if (!reached(issueRead(0x84, {}, {0x84, sens1, sens2, sens3, sens4, 0, 0, 0})))
        return;
    sens1 = inReport[2];
    sens2 = inReport[3];
    sens3 = inReport[4];
    sens4 = inReport[5];
}

void Hid_Thread::hid_88H_GetLEDType(uchar& effect, uchar& speed, uchar& light, uchar& color,
                                    uchar& direction) {
    // R1 is 0 and the five values sit at R2..R6, which is why they are read from inReport[3..7].
    if (!reached(issueRead(0x88, {}, {0x88, 0, effect, speed, light, color, direction, 0})))
        return;
    effect = inReport[3];
    speed = inReport[4];
    light = inReport[5];
    color = inReport[6];
    direction = inReport[7];
}

void Hid_Thread::hid_89H_GetKeyboardMode(uchar& mode) {
    if (!reached(issueRead(0x89, {}, {0x89, mode, 0, 0, 0, 0, 0, 0})))
        return;
    mode = inReport[2];
}

void Hid_Thread::hid_8DH_GetKeyMatrix(uchar* src512) {
    issueRead(DeviceKind::Keyboard, 0x8D, {}, {0x8D, 0, 0, 8, 0, 0, 0, 0}, src512);
}

void Hid_Thread::hid_8EH_GetKeyOnOff(uchar* src21) {
    issueRead(DeviceKind::Keyboard, 0x8E, {}, {0x8E, 0, 0, 0x15, 0, 0, 0, 0}, src21);
}

void Hid_Thread::hid_91H_GetMacroKey(uchar macroId, uchar* src192) {
    // The macro id goes in P2, and the template repeats it at R2 with 3 at R3, the same number 11H
    // writes for a 192-byte macro.
    issueRead(DeviceKind::Keyboard, 0x91, {0, macroId, 0, 0, 0, 0},
              {0x91, 0, macroId, 3, 0, 0, 0, 0}, src192);
}

void Hid_Thread::hid_92H_GetUserPicture(uchar index, uchar* src512) {
    issueRead(DeviceKind::Keyboard, 0x92, {0, index, 0, 0, 0, 0}, {0x92, 0, index, 8, 0, 0, 0, 0},
              src512);
}

void Hid_Thread::hid_94H_GetColor(uchar index, uchar& rValue, uchar& gValue, uchar& bValue) {
    // The colour values sit at R3..R5, so they are read from inReport[4..6]; R2 echoes the index.
    if (!reached(issueRead(0x94, {0, index, 0, 0, 0, 0},
                           {0x94, 0, index, rValue, gValue, bValue, 0, 0})))
        return;
    rValue = inReport[4];
    gValue = inReport[5];
    bValue = inReport[6];
}
