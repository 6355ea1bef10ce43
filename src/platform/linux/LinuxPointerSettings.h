#pragma once

#include <memory>

#include "GnomeMouseSettings.h"
#include "PointerSettings.h"
#include "X11Pointer.h"

// The pointer settings a Linux desktop offers: the X server's pointer control and libinput
// properties when the session is X11, GNOME's mouse schema when the session is GNOME. A
// setting none of them has (wheel lines per notch; double-click time outside GNOME) is
// Unsupported, never reported as applied.
class LinuxPointerSettings : public PointerSettings {
public:
    // Either part may be null.
    LinuxPointerSettings(std::unique_ptr<X11Pointer> x11,
                         std::unique_ptr<GnomeMouseSettings> gnome);
    // The parts the current session offers, from its environment.
    static std::unique_ptr<LinuxPointerSettings> fromEnvironment();

    Result setMouseSpeed(unsigned speed) override;
    Result setWheelScrollLines(unsigned lines) override;
    Result setDoubleClickTime(unsigned milliseconds) override;
    Result setAcceleration(bool on) override;
    Result acceleration(bool& on) override;

    // Windows' limits, kept so both platforms take and refuse the same values.
    static constexpr unsigned kMaxSpeed = 20;
    static constexpr unsigned kMaxDoubleClickMs = 5000;
    static constexpr unsigned kDefaultDoubleClickMs = 500;

private:
    std::unique_ptr<X11Pointer> x11_;
    std::unique_ptr<GnomeMouseSettings> gnome_;
};
