#pragma once

#include "PointerSettings.h"

// Windows' own pointer settings through SystemParametersInfoW, saved in the user's profile
// and broadcast to every window.
class Win32PointerSettings : public PointerSettings {
public:
    Result setMouseSpeed(unsigned speed) override;
    Result setWheelScrollLines(unsigned lines) override;
    Result setDoubleClickTime(unsigned milliseconds) override;
    Result setAcceleration(bool on) override;
    Result acceleration(bool& on) override;
};
