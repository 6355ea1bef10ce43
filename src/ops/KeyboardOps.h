#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

class HidLink;
class KeyboardCommands;
class ProfileStore;

// The keyboard's own settings, with the profile entries the keyboard keeps. A read answers
// nothing where the device does not answer.
class KeyboardOps {
public:
    KeyboardOps(ProfileStore& profile, HidLink& hid);

    ~KeyboardOps();

    // The keyboard's report rate and profile: told to it and asked of it, not kept.
    void setReportRate(uchar rate);
    std::optional<int> reportRate();
    std::optional<int> currentProfile();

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
    // A macro's bytes into the keyboard's macro `macroId`.
    void sendMacro(uchar macroId, const QByteArray& bytes);
    void setColor(uchar index, uchar rValue, uchar gValue, uchar bValue);

    // Keyboard reads from the device.
    std::optional<QString> fwVersion();
    std::optional<QVariantList> keyboardOption();
    std::optional<QVariantList> buttonSensitivity();
    std::optional<int> keyboardMode();
    std::optional<QVariantList> keyMatrix();
    std::optional<QVariantList> keyOnOff();
    std::optional<QVariantList> macroKey(uchar macroId);
    std::optional<QVariantList> deviceUserPicture(int index);

    // Keyboard reads from the profile.
    QVariantList ledType() const;
    QVariantList userPicture(uchar index) const;
    QVariantList color(uchar index) const;

    // A user picture with this option is only stored, never sent.
    static constexpr uchar kStoreOnlyPicture = 255;

private:
    ProfileStore& profile_;
    HidLink& hid_;
    std::unique_ptr<KeyboardCommands> commands_;
};
