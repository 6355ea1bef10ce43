#include "Win32PointerSettings.h"

#include <windows.h>

#include <cstdint>

namespace {
constexpr UINT kSaveAndBroadcast = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

PointerSettings::Result result(BOOL ok) {
    return ok ? PointerSettings::Result::Applied : PointerSettings::Result::Failed;
}
}  // namespace

PointerSettings::Result Win32PointerSettings::setMouseSpeed(unsigned speed) {
    // The speed travels in the pointer argument itself.
    return result(SystemParametersInfoW(SPI_SETMOUSESPEED, 0,
                                        reinterpret_cast<PVOID>(static_cast<uintptr_t>(speed)),
                                        kSaveAndBroadcast));
}

PointerSettings::Result Win32PointerSettings::setWheelScrollLines(unsigned lines) {
    return result(
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, kSaveAndBroadcast));
}

PointerSettings::Result Win32PointerSettings::setDoubleClickTime(unsigned milliseconds) {
    return result(
        SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, milliseconds, nullptr, kSaveAndBroadcast));
}

// The mouse array holds the two thresholds and the acceleration; only the last changes.
PointerSettings::Result Win32PointerSettings::setAcceleration(bool on) {
    int mouse[3] = {};
    if (!SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0))
        return Result::Failed;
    mouse[2] = on ? 1 : 0;
    return result(SystemParametersInfoW(SPI_SETMOUSE, 0, mouse, kSaveAndBroadcast));
}

PointerSettings::Result Win32PointerSettings::acceleration(bool& on) {
    int mouse[3] = {};
    if (!SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0))
        return Result::Failed;
    on = mouse[2] != 0;
    return Result::Applied;
}

std::unique_ptr<PointerSettings> makePlatformPointerSettings() {
    return std::make_unique<Win32PointerSettings>();
}
