#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class Hid_Thread;
class ProfileStore;

// The commands both devices take (report rate, profile) and the keyboard's own, with the
// profile entries the keyboard keeps. Reads answer 0 bytes where the device does not answer.
class KeyboardOps {
public:
    KeyboardOps(ProfileStore& profile, Hid_Thread& hid);

    // Shared. The mouse keeps its rate in the profile; the keyboard is told it. Switching
    // profiles is ProfileSwitch's.
    // Keeps the mouse's rate in its profile without sending it (ALL SAVE applies it whole).
    void storeReportRate(uchar rate);
    void setReportRate(uchar rate);
    int reportRate();
    int currentProfile();

    // Keyboard settings.
    void setKeyboardOption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void setButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4, uchar index);
    void setControlIndicatorLight(uchar effect, uchar frequenty);
    void setLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                    uchar direction);
    void setKeyboardMode(uchar mode);
    void setKeyMatrix(const QVariantList& src512);
    void setKeyOnOff(const QVariantList& src21);
    void setUserPicture(uchar index, uchar option, const QVariantList& src512);
    void setRecoveryData();
    void setColor(uchar index, uchar rValue, uchar gValue, uchar bValue);

    // Keyboard reads from the device.
    QString fwVersion();
    QVariantList keyboardOption();
    QVariantList buttonSensitivity();
    int keyboardMode();
    QVariantList keyMatrix();
    QVariantList keyOnOff();
    QVariantList macroKey(uchar macroId);

    // Keyboard reads from the profile.
    QVariantList ledType() const;
    QVariantList userPicture(uchar index) const;
    QVariantList color(uchar index) const;

    // A user picture with this option is only stored, never sent.
    static constexpr uchar kStoreOnlyPicture = 255;

private:
    bool keyboardIsCurrent() const;

    ProfileStore& profile_;
    Hid_Thread& hid_;
};
