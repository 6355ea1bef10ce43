/*
 * Links the mouse pages to the profile store and the mouse session. Each setter writes its entry
 * to the current profile and then calls sendPart, which rebuilds MouseSettings from every key of
 * that profile and has the session send only the named part. The store* variants write without
 * sending. The getters read the profile back, and the facts about the sensor, palette and stage
 * count come from what the session learned from the mouse.
 */
#include "MouseOps.h"

#include "DeviceBlocks.h"
#include "IniValues.h"
#include "KeyMatrices.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"

namespace {
// Profile key paths, computed once and reused by every read and write below.
const QString kStageKey = ProfileKeys::kDpiStage.path();
const QString kDpiKey = ProfileKeys::kDpiValues.path();
const QString kLedEffectKey = ProfileKeys::kLedEffect.path();
const QString kRateKey = ProfileKeys::kReportRate.path();
}  // namespace

MouseOps::MouseOps(ProfileStore& profile, MouseSession& session)
    : profile_(profile), session_(session) {}

std::optional<int> MouseOps::sensorType() {
    return session_.facts().sensorType;
}

std::optional<bool> MouseOps::indicatorTakesPaletteIds() {
    return session_.facts().palette;
}

std::optional<int> MouseOps::stageCount() {
    return session_.facts().stageCount;
}

// The profile index is read once, so every key comes from the same profile even if it is read
// through valueOf. Storing before sendPart matters: the session sends what the profile holds, not
// the caller's arguments.
void MouseOps::sendPart(unsigned part) {
    const int current = profile_.currentProfile();
    const MouseSettings s = MouseSettings::read(
        [this, current](const QString& key) { return profile_.valueOf(current, key); });
    session_.send(s, part);
}

void MouseOps::storeCurrentDPIStage(int stage) {
    profile_.setValue(kStageKey, stage);
}

void MouseOps::setCurrentDPIStage(int stage) {
    storeCurrentDPIStage(stage);
    sendPart(MouseSettings::Stage);
}

// A profile without the entry gives kDpiStage.missing. Only the low 8 bits are kept.
int MouseOps::currentDPIStage() const {
    return profile_.value(kStageKey, ProfileKeys::kDpiStage.missing).toInt() & 0xFF;
}

void MouseOps::setDPISet(const QVariantList& valueForIndex) {
    profile_.setValue(kDpiKey, valueForIndex);
    sendPart(MouseSettings::Dpi);
}

QVariantList MouseOps::dpiSet() const {
    return iniListItems(profile_.value(kDpiKey));
}

void MouseOps::storeRGBLedEffect(const QVariantList& configs) {
    profile_.setValue(kLedEffectKey, configs);
}

void MouseOps::setRGBLedEffect(const QVariantList& configs) {
    storeRGBLedEffect(configs);
    sendPart(MouseSettings::Lighting);
}

QVariantList MouseOps::storedLedEffect() const {
    // The stored items are converted to unsigned ints for the page.
    return blocks::toUIntList(iniListItems(profile_.value(kLedEffectKey)));
}

void MouseOps::setLED8StageColor(int type, const QVariantList& values) {
    profile_.setValue(ProfileKeys::mouseColor(static_cast<uint8_t>(type)), values);
    sendPart(MouseSettings::Colors);
}

QVariantList MouseOps::led8StageColor(int type) const {
    return blocks::toUIntList(
        iniListItems(profile_.value(ProfileKeys::mouseColor(static_cast<uint8_t>(type)))));
}

// Sixteen buttons × 4 bytes = 64. A shorter list leaves later buttons with short or empty entries.
void MouseOps::storeKeyMatrix(const QVariantList& src64) {
    for (int b = 0; b < keymatrix::kButtons; ++b)
        profile_.setValue(ProfileKeys::mouseButton(b), src64.mid(4 * b, 4));
}

void MouseOps::setKeyMatrix(const QVariantList& src64) {
    storeKeyMatrix(src64);
    sendPart(MouseSettings::Buttons);
}

void MouseOps::storeReportRate(int code) {
    profile_.setValue(kRateKey, code);
}

void MouseOps::setReportRate(int code) {
    storeReportRate(code);
    sendPart(MouseSettings::Rate);
}

// A profile that never stored a rate gives kReportRate.missing. The code is masked to 8 bits and
// not mapped to Hz here.
int MouseOps::reportRate() const {
    return static_cast<int>(profile_.value(kRateKey, ProfileKeys::kReportRate.missing).toUInt() &
                            0xFF);
}
