#pragma once

#include <QString>
#include <array>

#include "PointerSettings.h"

class HidLink;
class ProfileStore;

// The pointer settings of the sensor page: slider positions kept per profile and applied to
// the desktop at once, the desktop's acceleration switch, and the mouse's scroll-swap option.
// The getters answer the stored positions, so each profile shows its own.
class PointerOps {
public:
    PointerOps(ProfileStore& profile, PointerSettings& pointer, HidLink& hid);

    // Slider position to system value.
    static unsigned mouseSpeedFor(unsigned position);       // 1, 2, 4 .. 20
    static unsigned scrollLinesFor(unsigned position);      // 1 .. 11
    static unsigned doubleClickTimeFor(unsigned position);  // 900 .. 200 ms

    // Keeps the three positions in the profile without applying them (ALL SAVE applies the
    // profile whole).
    void storePositions(unsigned cursorSpeed, unsigned scrollLines, unsigned doubleClickSpeed);
    void setCursorSpeed(unsigned position);
    void setVerticalScrollLines(unsigned position);
    void setDoubleClickSpeed(unsigned position);
    unsigned cursorSpeed() const;
    unsigned verticalScrollLines() const;
    unsigned doubleClickSpeed() const;
    // Applies the positions the current profile keeps to the desktop, as after a profile
    // switch. A setting the profile never stored is left as the desktop has it: its missing
    // value is a slider position, not a choice the user made.
    void applyStored();

    void setAcceleration(bool on);
    bool acceleration();

    void setScrollPinSwap(bool isSwap);
    bool scrollPinSwap() const;

private:
    enum Setting { CursorSpeed, ScrollLines, DoubleClick, Acceleration, SettingCount };
    // Failures are reported on every call; a setting the desktop lacks only the first time.
    void report(Setting setting, PointerSettings::Result result, const QString& failedLine);

    ProfileStore& profile_;
    PointerSettings& pointer_;
    HidLink& hid_;
    std::array<bool, SettingCount> unsupportedReported_{};
};
