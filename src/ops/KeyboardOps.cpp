/*
 * Forwards the keyboard page's settings to a KeyboardCommands object that it owns and builds on
 * the HID link. LED type, key matrix, user pictures and colours are written to the current profile
 * before being sent. The report rate, options, sensitivity, mode, on/off mask, macros and factory
 * restore are sent only. Device reads become nullopt when the command returns no value. The
 * profile getters answer from stored entries without asking the keyboard.
 */
#include "KeyboardOps.h"

#include "DeviceBlocks.h"
#include "HidLink.h"
#include "IniValues.h"
#include "KeyboardCommands.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"

namespace {
const QString kLedTypeKey = ProfileKeys::kKeyboardLedType.path();

constexpr int kMatrixBytes = 512;
// 126 keys × 4 bytes = 504, which leaves 8 of the 512 bytes unstored.
constexpr int kStoredKeys = 126;  // the last 8 bytes of the matrix belong to no stored key
constexpr int kOnOffBytes = 21;
constexpr int kPictureBytes = 512;
}  // namespace

KeyboardOps::KeyboardOps(ProfileStore& profile, HidLink& hid)
    : profile_(profile), hid_(hid), commands_(std::make_unique<KeyboardCommands>(hid)) {}

// Defined here, where KeyboardCommands is a complete type, because the unique_ptr member needs
// that for its deletion.
KeyboardOps::~KeyboardOps() = default;

void KeyboardOps::setReportRate(uchar rate) {
    commands_->setReportRate(rate);
}

std::optional<int> KeyboardOps::reportRate() {
    const Expected<uint8_t> rate = commands_->readReportRate();
    // A failed read becomes nullopt, and a success widens the byte to an int.
    return rate ? std::optional<int>(*rate) : std::nullopt;
}

std::optional<int> KeyboardOps::currentProfile() {
    const Expected<uint8_t> profile = commands_->readCurrentProfile();
    return profile ? std::optional<int>(*profile) : std::nullopt;
}

void KeyboardOps::setKeyboardOption(uchar byte1, uchar byte2, uchar byte3, uchar byte4) {
    commands_->setOptions({byte1, byte2, byte3, byte4});
}

void KeyboardOps::setButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                       uchar index) {
    commands_->setSensitivity({sens1, sens2, sens3, sens4}, index);
}

void KeyboardOps::setControlIndicatorLight(uchar effect, uchar frequenty) {
    commands_->setControlIndicatorLight(effect, frequenty);
}

void KeyboardOps::setLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                             uchar direction) {
    // The stored list drops `option` and keeps the five values in the order they are sent.
    profile_.setValue(
        kLedTypeKey, QVariantList{int(effect), int(speed), int(light), int(color), int(direction)});
    commands_->setLedType(option, {effect, speed, light, color, direction});
}

void KeyboardOps::setKeyboardMode(uchar mode) {
    commands_->setMode(mode);
}

void KeyboardOps::setKeyMatrix(const QVariantList& src512) {
    // Each key stores its own 4-element slice. A list shorter than 512 gives trailing keys shorter
    // or empty slices, while the block sent is padded with zeros to 512.
    for (int n = 0; n < kStoredKeys; ++n)
        profile_.setValue(ProfileKeys::keyboardKey(n), src512.mid(4 * n, 4));
    commands_->setKeyMatrix(blocks::toBlock(src512, kMatrixBytes));
}

void KeyboardOps::setKeyOnOff(const QVariantList& src21) {
    // Not stored in the profile, so only the keyboard holds the on/off mask.
    commands_->setKeysOnOff(blocks::toBlock(src21, kOnOffBytes));
}

void KeyboardOps::setUserPicture(uchar index, uchar option, const QVariantList& src512) {
    // Stored for every option, including kStoreOnlyPicture. Only the send depends on the option.
    profile_.setValue(ProfileKeys::userPicture(index), src512);
    if (option == kStoreOnlyPicture)
        return;
    commands_->setUserPicture(index, option, blocks::toBlock(src512, kPictureBytes));
}

void KeyboardOps::setRecoveryData() {
    // Leaves the profile entries as they are.
    commands_->restoreFactorySettings();
}

void KeyboardOps::sendMacro(uchar macroId, const QByteArray& bytes) {
    // The QByteArray's chars are copied byte by byte into the vector that the command takes.
    commands_->setMacro(macroId, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void KeyboardOps::setColor(uchar index, uchar rValue, uchar gValue, uchar bValue) {
    // Stored as ints, so the profile holds numbers rather than single chars.
    profile_.setValue(ProfileKeys::keyboardColor(index),
                      QVariantList{int(rValue), int(gValue), int(bValue)});
    commands_->setColor(index, {rValue, gValue, bValue});
}

std::optional<QString> KeyboardOps::fwVersion() {
    const Expected<QString> version = commands_->readFirmwareVersion();
    return version ? std::optional<QString>(*version) : std::nullopt;
}

namespace {
// Works for any read result that has `data()` and `size()`. A 21-byte on/off read gives 21 ints.
template <class Bytes>
std::optional<QVariantList> listOf(const Expected<Bytes>& read) {
    if (!read)
        return std::nullopt;
    return blocks::toIntList(read->data(), static_cast<int>(read->size()));
}
}  // namespace

std::optional<QVariantList> KeyboardOps::keyboardOption() {
    return listOf(commands_->readOptions());
}

std::optional<QVariantList> KeyboardOps::buttonSensitivity() {
    return listOf(commands_->readSensitivity());
}

std::optional<int> KeyboardOps::keyboardMode() {
    const Expected<uint8_t> mode = commands_->readMode();
    return mode ? std::optional<int>(*mode) : std::nullopt;
}

std::optional<QVariantList> KeyboardOps::keyMatrix() {
    return listOf(commands_->readKeyMatrix());
}

std::optional<QVariantList> KeyboardOps::keyOnOff() {
    return listOf(commands_->readKeysOnOff());
}

std::optional<QVariantList> KeyboardOps::macroKey(uchar macroId) {
    return listOf(commands_->readMacro(macroId));
}

std::optional<QVariantList> KeyboardOps::deviceUserPicture(int index) {
    return listOf(commands_->readUserPicture(static_cast<uint8_t>(index)));
}

// Returns the five stored values, without `option`, in the order setLEDType writes them.
QVariantList KeyboardOps::ledType() const {
    return iniListItems(profile_.value(kLedTypeKey));
}

QVariantList KeyboardOps::userPicture(uchar index) const {
    return iniListItems(profile_.value(ProfileKeys::userPicture(index)));
}

QVariantList KeyboardOps::color(uchar index) const {
    return iniListItems(profile_.value(ProfileKeys::keyboardColor(index)));
}
