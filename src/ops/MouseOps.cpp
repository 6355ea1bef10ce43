#include "MouseOps.h"

#include "DeviceBlocks.h"
#include "GunData.h"
#include "Hid_Thread.h"
#include "IniValues.h"
#include "KeyMatrices.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"

namespace {
const QString kStageKey = ProfileKeys::kDpiStage.path();
const QString kDpiKey = ProfileKeys::kDpiValues.path();
const QString kLedEffectKey = ProfileKeys::kLedEffect.path();
}  // namespace

MouseOps::MouseOps(ProfileStore& profile, GunData& guns, Hid_Thread& hid)
    : profile_(profile), guns_(guns), hid_(hid) {}

int MouseOps::sensorType() {
    uchar type = 0, option1 = 0, option2 = 0;
    hid_.hid_83H_GetFunctionOption(type, option1, option2);
    return type;
}

bool MouseOps::indicatorTakesPaletteIds() {
    uchar option1 = 0, option2 = 0, option3 = 0;
    return hid_.hid_87H_GetLEDInstructFunction(0, option1, option2, option3) && option1 == 0;
}

uchar MouseOps::syncDPI() {
    uchar stages = 8;
    uchar codes[8] = {};
    if (!hid_.hid_91H_GetDPISet(stages, codes))
        return 8;
    return stages;
}

void MouseOps::storeCurrentDPIStage(uchar dpiStage) {
    profile_.setValue(kStageKey, static_cast<int>(dpiStage));
}

void MouseOps::setCurrentDPIStage(uchar dpiStage) {
    storeCurrentDPIStage(dpiStage);
    hid_.hid_0BH_SetCurrentDPIStage(dpiStage);
}

int MouseOps::currentDPIStage() const {
    return profile_.value(kStageKey, ProfileKeys::kDpiStage.missing).toInt() & 0xFF;
}

void MouseOps::setDPISet(uchar dpiStage, const QVariantList& src8,
                         const QVariantList& valueForIndex) {
    profile_.setValue(kDpiKey, valueForIndex);
    blocks::Block codes = blocks::toBlock(src8, 8);
    hid_.hid_11H_SetDPISet(dpiStage, codes.data());
}

QVariantList MouseOps::dpiSet() const {
    return iniListItems(profile_.value(kDpiKey));
}

void MouseOps::storeRGBLedEffect(const QVariantList& configs) {
    profile_.setValue(kLedEffectKey, configs);
}

void MouseOps::setRGBLedEffect(uchar effect, uchar option1, uchar option2,
                               const QVariantList& configs) {
    storeRGBLedEffect(configs);
    hid_.hid_0DH_SetRGBLedEffect(effect, option1, option2);
}

QVariantList MouseOps::storedLedEffect() const {
    return blocks::toUIntList(iniListItems(profile_.value(kLedEffectKey)));
}

void MouseOps::setLED8StageColor(uchar type, const QVariantList& src24) {
    profile_.setValue(ProfileKeys::mouseColor(type), src24);
    auto block = blocks::stageColorBlock(type, src24);
    hid_.hid_10H_SetLED8StageColor(type, block.data());
}

QVariantList MouseOps::led8StageColor(uchar type) const {
    return blocks::toUIntList(iniListItems(profile_.value(ProfileKeys::mouseColor(type))));
}

void MouseOps::storeKeyMatrix(const QVariantList& src64) {
    for (int b = 0; b < keymatrix::kButtons; ++b)
        profile_.setValue(ProfileKeys::mouseButton(b), src64.mid(4 * b, 4));
}

void MouseOps::setKeyMatrix(const QVariantList& src64) {
    std::array<keymatrix::GunTrigger, keymatrix::kGunSlots> triggers;
    for (int slot = 0; slot < keymatrix::kGunSlots; ++slot)
        triggers[slot] = keymatrix::triggerFromRecord(guns_.getSelGundata(slot));
    storeKeyMatrix(src64);

    const blocks::Block bytes = blocks::toBlock(src64, keymatrix::kMatrixBytes);
    keymatrix::Matrix normal;
    std::copy(bytes.begin(), bytes.end(), normal.begin());
    for (auto& m : keymatrix::buildMatrices(normal, triggers))
        hid_.hid_12H_SetKeyMatrix(m.bytes.data(), m.number);
}

QVariantList MouseOps::keyMatrix() {
    uchar matrix[keymatrix::kMatrixBytes] = {};
    hid_.hid_92H_GetKeyMatrix(matrix);
    return blocks::toIntList(matrix, keymatrix::kMatrixBytes);
}

QVariantList MouseOps::macroKey(uchar macroId) {
    uchar macro[128] = {};
    hid_.hid_93H_GetMacroKey(macroId, macro);
    return blocks::toIntList(macro, 128);
}
