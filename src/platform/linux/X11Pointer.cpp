#include "X11Pointer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr int kAccelThreshold = 4;  // the server's default
constexpr int kConstantThreshold = 1;

// Counts the protocol errors of a stretch of requests. Xlib's error handler is process-wide:
// ours is installed only for the stretch and the previous one put back.
int g_trappedErrors = 0;
int countError(Display*, XErrorEvent*) {
    ++g_trappedErrors;
    return 0;
}
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : display_(d) {
        XSync(display_, False);
        g_trappedErrors = 0;
        previous_ = XSetErrorHandler(countError);
    }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    bool failed() {
        XSync(display_, False);
        return g_trappedErrors > 0;
    }

private:
    Display* display_;
    XErrorHandler previous_;
};

CorePointerControl reduced(int numerator, int denominator, int threshold) {
    const int g = std::gcd(numerator, denominator);
    return {numerator / std::max(g, 1), denominator / std::max(g, 1), threshold};
}

}  // namespace

CorePointerControl corePointerFor(unsigned speed, bool acceleration) {
    const int s = static_cast<int>(std::clamp(speed, 1u, 20u));
    return acceleration ? reduced(10 + s, 10, kAccelThreshold) : reduced(s, 10, kConstantThreshold);
}

bool coreAcceleration(const CorePointerControl& c) {
    return c.threshold != kConstantThreshold;
}

unsigned coreSpeed(const CorePointerControl& c) {
    if (c.denominator <= 0)
        return 10;
    double gain = 10.0 * c.numerator / c.denominator;
    if (coreAcceleration(c))
        gain -= 10.0;
    return static_cast<unsigned>(std::clamp(std::lround(gain), 1L, 20L));
}

double libinputSpeedFor(unsigned speed) {
    return std::clamp((static_cast<double>(speed) - 10.0) / 10.0, -1.0, 1.0);
}

std::unique_ptr<X11Pointer> X11Pointer::open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    int opcode = 0, event = 0, error = 0;
    bool xi2 = XQueryExtension(display, "XInputExtension", &opcode, &event, &error);
    if (xi2) {
        int major = 2, minor = 0;
        xi2 = XIQueryVersion(display, &major, &minor) == Success;
    }
    return std::unique_ptr<X11Pointer>(new X11Pointer(display, xi2));
}

X11Pointer::X11Pointer(Display* display, bool hasXI2) : display_(display), hasXI2_(hasXI2) {}

X11Pointer::~X11Pointer() {
    XCloseDisplay(display_);
}

bool X11Pointer::readCore(CorePointerControl& control) {
    ErrorTrap trap(display_);
    int num = 0, den = 0, threshold = 0;
    XGetPointerControl(display_, &num, &den, &threshold);
    if (trap.failed())
        return false;
    control = {num, den, threshold};
    return true;
}

bool X11Pointer::writeCore(const CorePointerControl& c) {
    if (c.numerator < 0 || c.denominator <= 0 || c.threshold < 0)
        return false;
    ErrorTrap trap(display_);
    XChangePointerControl(display_, True, True, c.numerator, c.denominator, c.threshold);
    return !trap.failed();
}

// Calls fn(deviceId, property, type, format, items, data) for every slave pointer that has
// `property`; fn answers 1 when its change was taken, 0 when the device does not apply, -1
// when the server refused. Answers the number of devices that took
// it, or -1 when some refused and none took it.
template <typename Fn>
int X11Pointer::forEachLibinputPointer(const char* property, Fn&& fn) {
    if (!hasXI2_)
        return 0;
    const Atom prop = XInternAtom(display_, property, True);
    if (prop == None)
        return 0;  // no device ever had it: no libinput driver
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    int taken = 0, refused = 0;
    for (int i = 0; i < count; ++i) {
        if (devices[i].use != XISlavePointer)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        ErrorTrap trap(display_);
        const int status = XIGetProperty(display_, devices[i].deviceid, prop, 0, 16, False,
                                         AnyPropertyType, &type, &format, &items, &after, &data);
        if (!trap.failed() && status == Success && type != None && data) {
            const int outcome = fn(devices[i].deviceid, prop, type, format, items, data);
            taken += outcome > 0;
            refused += outcome < 0;
        }
        if (data)
            XFree(data);
    }
    if (devices)
        XIFreeDeviceInfo(devices);
    return taken > 0 || refused == 0 ? taken : -1;
}

bool X11Pointer::hasLibinput() const {
    return hasXI2_ && XInternAtom(display_, "libinput Accel Speed", True) != None;
}

int X11Pointer::setLibinputSpeed(double speed) {
    const Atom floatAtom = XInternAtom(display_, "FLOAT", False);
    return forEachLibinputPointer(
        "libinput Accel Speed",
        [&](int id, Atom prop, Atom type, int format, unsigned long items, unsigned char*) {
            if (type != floatAtom || format != 32 || items < 1)
                return 0;
            float value = static_cast<float>(speed);
            ErrorTrap trap(display_);
            XIChangeProperty(display_, id, prop, floatAtom, 32, XIPropModeReplace,
                             reinterpret_cast<unsigned char*>(&value), 1);
            return trap.failed() ? -1 : 1;
        });
}

// The profile property holds one flag per profile, adaptive first and flat second.
int X11Pointer::setLibinputAdaptive(bool adaptive) {
    return forEachLibinputPointer(
        "libinput Accel Profile Enabled",
        [&](int id, Atom prop, Atom type, int format, unsigned long items, unsigned char*) {
            if (format != 8 || items < 2)
                return 0;
            std::vector<unsigned char> flags(items, 0);
            flags[0] = adaptive ? 1 : 0;
            flags[1] = adaptive ? 0 : 1;
            ErrorTrap trap(display_);
            XIChangeProperty(display_, id, prop, type, 8, XIPropModeReplace, flags.data(),
                             static_cast<int>(items));
            return trap.failed() ? -1 : 1;
        });
}

std::optional<bool> X11Pointer::libinputAdaptive() {
    std::optional<bool> answer;
    forEachLibinputPointer(
        "libinput Accel Profile Enabled",
        [&](int, Atom, Atom, int format, unsigned long items, unsigned char* data) {
            if (answer || format != 8 || items < 2)
                return 0;
            answer = data[0] != 0;
            return 1;
        });
    return answer;
}
