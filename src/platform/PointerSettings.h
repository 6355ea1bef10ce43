#pragma once

#include <memory>

// The operating system's pointer settings, in the units of the Windows mouse settings: speed
// 1..20 (10 is neutral), wheel lines per notch, double-click time in milliseconds, and the
// acceleration switch. Each platform applies what its desktop offers. Plain C++, so the
// Windows implementation builds without Qt.
class PointerSettings {
public:
    enum class Result {
        Applied,      // the desktop took the value
        Unsupported,  // this desktop has no global setting for it
        Failed,       // the desktop refused it or the call failed
    };

    virtual ~PointerSettings() = default;
    virtual Result setMouseSpeed(unsigned speed) = 0;
    virtual Result setWheelScrollLines(unsigned lines) = 0;
    virtual Result setDoubleClickTime(unsigned milliseconds) = 0;
    virtual Result setAcceleration(bool on) = 0;
    // `on` is written only when the result is Applied.
    virtual Result acceleration(bool& on) = 0;
};

// The implementation for the platform the program is built for.
std::unique_ptr<PointerSettings> makePlatformPointerSettings();
