#pragma once

#include <QVariant>
#include <QVariantList>

class GunData;
class Hid_Thread;
class ProfileStore;

// The mouse pages' device operations: each setter stores the scene's values in the current
// profile, then sends the command; the getters of what the device cannot report answer from
// the profile.
class MouseOps {
public:
    // The gun matrices take their trigger timing from the selected-gun records of `guns`.
    MouseOps(ProfileStore& profile, GunData& guns, Hid_Thread& hid);

    // Sensor type byte of the function options (0 when the device does not answer).
    int sensorType();
    // True when the DPI indicator takes palette ids instead of RGB (the logo LED reports kind
    // 0); false also when the device does not answer.
    bool indicatorTakesPaletteIds();
    // Number of DPI stages the device supports, 8 when it does not answer.
    uchar syncDPI();

    // The store* functions keep what the setters keep, without sending: ALL SAVE stores every
    // page, then applies the profile whole.
    void storeCurrentDPIStage(uchar dpiStage);
    void storeRGBLedEffect(const QVariantList& configs);
    void storeKeyMatrix(const QVariantList& src64);

    void setCurrentDPIStage(uchar dpiStage);
    int currentDPIStage() const;
    void setDPISet(uchar dpiStage, const QVariantList& src8, const QVariantList& valueForIndex);
    QVariantList dpiSet() const;
    void setRGBLedEffect(uchar effect, uchar option1, uchar option2, const QVariantList& configs);
    // The lighting list the profile keeps ([effect, brightness, speed]); the mouse is not asked.
    QVariantList storedLedEffect() const;
    void setLED8StageColor(uchar type, const QVariantList& src24);
    QVariantList led8StageColor(uchar type) const;
    void setKeyMatrix(const QVariantList& src64);
    // Device reads; 0 bytes where the device does not answer.
    QVariantList keyMatrix();
    QVariantList macroKey(uchar macroId);

private:
    ProfileStore& profile_;
    GunData& guns_;
    Hid_Thread& hid_;
};
