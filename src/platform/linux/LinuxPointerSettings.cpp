#include "LinuxPointerSettings.h"

#include <cstdlib>
#include <cstring>

namespace {
using Result = PointerSettings::Result;

// Combines what each part did: applied by any part is applied; otherwise a refusal counts.
struct Outcome {
    bool applied = false;
    bool failed = false;
    void add(bool ok) { (ok ? applied : failed) = true; }
    Result result() const {
        return applied ? Result::Applied : failed ? Result::Failed : Result::Unsupported;
    }
};

void addLibinput(Outcome& o, int changed) {
    if (changed != 0)
        o.add(changed > 0);
}
}  // namespace

LinuxPointerSettings::LinuxPointerSettings(std::unique_ptr<X11Pointer> x11,
                                           std::unique_ptr<GnomeMouseSettings> gnome)
    : x11_(std::move(x11)), gnome_(std::move(gnome)) {}

std::unique_ptr<LinuxPointerSettings> LinuxPointerSettings::fromEnvironment() {
    std::unique_ptr<X11Pointer> x11;
    // Under a Wayland compositor the X server is only Xwayland, whose pointer control never
    // reaches the compositor's pointer.
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = session && std::strcmp(session, "wayland") == 0;
    if (!wayland && std::getenv("DISPLAY"))
        x11 = X11Pointer::open();
    std::unique_ptr<GnomeMouseSettings> gnome;
    if (GnomeMouseSettings::isGnomeSession(std::getenv("XDG_CURRENT_DESKTOP")))
        gnome = GnomeMouseSettings::open();
    return std::make_unique<LinuxPointerSettings>(std::move(x11), std::move(gnome));
}

Result LinuxPointerSettings::setMouseSpeed(unsigned speed) {
    if (!x11_ && !gnome_)
        return Result::Unsupported;
    if (speed < 1 || speed > kMaxSpeed)
        return Result::Failed;
    Outcome o;
    if (x11_) {
        CorePointerControl current;
        const bool acceleration = x11_->readCore(current) ? coreAcceleration(current) : true;
        o.add(x11_->writeCore(corePointerFor(speed, acceleration)));
        addLibinput(o, x11_->setLibinputSpeed(libinputSpeedFor(speed)));
    }
    if (gnome_)
        o.add(gnome_->setSpeed(libinputSpeedFor(speed)));
    return o.result();
}

Result LinuxPointerSettings::setWheelScrollLines(unsigned) {
    // Neither X11 nor GNOME has a global number of lines per wheel notch.
    return Result::Unsupported;
}

Result LinuxPointerSettings::setDoubleClickTime(unsigned milliseconds) {
    if (!gnome_)
        return Result::Unsupported;
    if (milliseconds == 0)
        milliseconds = kDefaultDoubleClickMs;
    if (milliseconds > kMaxDoubleClickMs)
        milliseconds = kMaxDoubleClickMs;
    return gnome_->setDoubleClick(static_cast<int>(milliseconds)) ? Result::Applied
                                                                  : Result::Failed;
}

Result LinuxPointerSettings::setAcceleration(bool on) {
    if (!x11_ && !gnome_)
        return Result::Unsupported;
    Outcome o;
    if (x11_) {
        CorePointerControl current;
        if (x11_->readCore(current))
            o.add(x11_->writeCore(corePointerFor(coreSpeed(current), on)));
        else
            o.add(false);
        addLibinput(o, x11_->setLibinputAdaptive(on));
    }
    if (gnome_)
        o.add(gnome_->setAdaptive(on));
    return o.result();
}

Result LinuxPointerSettings::acceleration(bool& on) {
    if (gnome_) {
        on = gnome_->adaptive();
        return Result::Applied;
    }
    if (!x11_)
        return Result::Unsupported;
    if (const auto adaptive = x11_->libinputAdaptive()) {
        on = *adaptive;
        return Result::Applied;
    }
    CorePointerControl current;
    if (!x11_->readCore(current))
        return Result::Failed;
    on = coreAcceleration(current);
    return Result::Applied;
}

std::unique_ptr<PointerSettings> makePlatformPointerSettings() {
    return LinuxPointerSettings::fromEnvironment();
}
