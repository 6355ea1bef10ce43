#pragma once

#include <memory>
#include <optional>

typedef struct _XDisplay Display;

// The X server's pointer control holds one gain (a fraction) applied to motion above a
// threshold. We use it for both Windows-style settings: with acceleration on, slow motion
// stays 1:1 (threshold 4, the server's default) and faster motion gets the gain (10 + speed)
// / 10, so speed 10 is the server's default 2/1; with acceleration off every motion gets the
// constant gain speed / 10 (threshold 1).
struct CorePointerControl {
    int numerator = 2;
    int denominator = 1;
    int threshold = 4;
    bool operator==(const CorePointerControl& o) const {
        return numerator == o.numerator && denominator == o.denominator && threshold == o.threshold;
    }
};

CorePointerControl corePointerFor(unsigned speed, bool acceleration);
bool coreAcceleration(const CorePointerControl& control);
// The speed 1..20 a control stands for (rounded, clamped).
unsigned coreSpeed(const CorePointerControl& control);

// libinput's acceleration speed, -1..1, for a Windows speed 1..20 (10 is 0).
double libinputSpeedFor(unsigned speed);

// A connection to the X server for the pointer settings: the core pointer control, and the
// libinput properties of the pointer devices where the server's libinput driver has them
// (there the driver accelerates and the core control has no effect).
class X11Pointer {
public:
    // Null when no X server can be reached.
    static std::unique_ptr<X11Pointer> open(const char* displayName = nullptr);
    ~X11Pointer();
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;

    bool readCore(CorePointerControl& control);
    bool writeCore(const CorePointerControl& control);

    // Whether the server's libinput driver runs any device.
    bool hasLibinput() const;
    // Number of libinput pointer devices changed, or -1 when the server refused a change.
    int setLibinputSpeed(double speed);
    int setLibinputAdaptive(bool adaptive);
    // Whether the first libinput pointer device with an acceleration profile uses the
    // adaptive one; nothing when no device has the property.
    std::optional<bool> libinputAdaptive();

private:
    explicit X11Pointer(Display* display, bool hasXI2);
    template <typename Fn>
    int forEachLibinputPointer(const char* property, Fn&& fn);

    Display* display_;
    bool hasXI2_;
};
