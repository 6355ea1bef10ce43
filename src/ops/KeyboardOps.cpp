#include "KeyboardOps.h"

#include "DeviceBlocks.h"
#include "Hid_Thread.h"
#include "IniValues.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"

namespace {
const QString kRateKey = ProfileKeys::kReportRate.path();
const QString kLedTypeKey = ProfileKeys::kKeyboardLedType.path();

constexpr int kMatrixBytes = 512;
constexpr int kStoredKeys = 126;  // the last 8 bytes of the matrix belong to no stored key
constexpr int kOnOffBytes = 21;
constexpr int kMacroBytes = 192;
constexpr int kPictureBytes = 512;
constexpr int kDeviceTypeKeyboard = 0;
}  // namespace

KeyboardOps::KeyboardOps(ProfileStore& profile, Hid_Thread& hid) : profile_(profile), hid_(hid) {}

// The device table says what the current row is; with the shipped table row 0 is the
// keyboard and row 1 the mouse.
bool KeyboardOps::keyboardIsCurrent() const {
    const QList<HidDevice> devices = hid_.deviceSnapshot();
    const int current = hid_.curDevice();
    return current >= 0 && current < devices.size() &&
           devices.at(current).type == kDeviceTypeKeyboard;
}

void KeyboardOps::storeReportRate(uchar rate) {
    if (!keyboardIsCurrent())
        profile_.setValue(kRateKey, static_cast<int>(rate));
}

void KeyboardOps::setReportRate(uchar rate) {
    storeReportRate(rate);
    hid_.hid_01H_SetReportRate(rate);
}

int KeyboardOps::reportRate() {
    if (!keyboardIsCurrent())
        return static_cast<int>(
            profile_.value(kRateKey, ProfileKeys::kReportRate.missing).toUInt() & 0xFF);
    uchar rate = 0;
    hid_.hid_81H_GetReportRate(rate);
    return rate;
}

int KeyboardOps::currentProfile() {
    uchar profile = 0;
    hid_.hid_82H_GetCurrentProfile(profile);
    return profile;
}

void KeyboardOps::setKeyboardOption(uchar byte1, uchar byte2, uchar byte3, uchar byte4) {
    hid_.hid_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

void KeyboardOps::setButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                       uchar index) {
    hid_.hid_04H_SetButtonSensitivity(sens1, sens2, sens3, sens4, index);
}

void KeyboardOps::setControlIndicatorLight(uchar effect, uchar frequenty) {
    hid_.hid_07H_SetControlIndicatorLight(effect, frequenty);
}

void KeyboardOps::setLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                             uchar direction) {
    profile_.setValue(
        kLedTypeKey, QVariantList{int(effect), int(speed), int(light), int(color), int(direction)});
    hid_.hid_08H_SetLEDType(option, effect, speed, light, color, direction);
}

void KeyboardOps::setKeyboardMode(uchar mode) {
    hid_.hid_09H_SetKeyboardMode(mode);
}

void KeyboardOps::setKeyMatrix(const QVariantList& src512) {
    for (int n = 0; n < kStoredKeys; ++n)
        profile_.setValue(ProfileKeys::keyboardKey(n), src512.mid(4 * n, 4));
    blocks::Block block = blocks::toBlock(src512, kMatrixBytes);
    hid_.hid_0DH_SetKeyMatrix(block.data());
}

void KeyboardOps::setKeyOnOff(const QVariantList& src21) {
    blocks::Block block = blocks::toBlock(src21, kOnOffBytes);
    hid_.hid_0EH_SetKeyOnOff(block.data());
}

void KeyboardOps::setUserPicture(uchar index, uchar option, const QVariantList& src512) {
    profile_.setValue(ProfileKeys::userPicture(index), src512);
    if (option == kStoreOnlyPicture)
        return;
    blocks::Block block = blocks::toBlock(src512, kPictureBytes);
    hid_.hid_12H_SetUserPicture(index, option, block.data());
}

void KeyboardOps::setRecoveryData() {
    hid_.hid_13H_SetRecoveryData();
}

void KeyboardOps::setColor(uchar index, uchar rValue, uchar gValue, uchar bValue) {
    profile_.setValue(ProfileKeys::keyboardColor(index),
                      QVariantList{int(rValue), int(gValue), int(bValue)});
    hid_.hid_14H_SetColor(index, rValue, gValue, bValue);
}

QString KeyboardOps::fwVersion() {
    QString version;
    hid_.hid_80H_GetFWVersion(version);
    return version;
}

QVariantList KeyboardOps::keyboardOption() {
    uchar b[4] = {};
    hid_.hid_83H_GetKeyboardoption(b[0], b[1], b[2], b[3]);
    return blocks::toIntList(b, 4);
}

QVariantList KeyboardOps::buttonSensitivity() {
    uchar s[4] = {};
    hid_.hid_84H_GetButtonSensitivity(s[0], s[1], s[2], s[3]);
    return blocks::toIntList(s, 4);
}

int KeyboardOps::keyboardMode() {
    uchar mode = 0;
    hid_.hid_89H_GetKeyboardMode(mode);
    return mode;
}

QVariantList KeyboardOps::keyMatrix() {
    uchar block[kMatrixBytes] = {};
    hid_.hid_8DH_GetKeyMatrix(block);
    return blocks::toIntList(block, kMatrixBytes);
}

QVariantList KeyboardOps::keyOnOff() {
    uchar block[kOnOffBytes] = {};
    hid_.hid_8EH_GetKeyOnOff(block);
    return blocks::toIntList(block, kOnOffBytes);
}

QVariantList KeyboardOps::macroKey(uchar macroId) {
    uchar block[kMacroBytes] = {};
    hid_.hid_91H_GetMacroKey(macroId, block);
    return blocks::toIntList(block, kMacroBytes);
}

QVariantList KeyboardOps::ledType() const {
    return iniListItems(profile_.value(kLedTypeKey));
}

QVariantList KeyboardOps::userPicture(uchar index) const {
    return iniListItems(profile_.value(ProfileKeys::userPicture(index)));
}

QVariantList KeyboardOps::color(uchar index) const {
    return iniListItems(profile_.value(ProfileKeys::keyboardColor(index)));
}
