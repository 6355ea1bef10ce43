#include "X11KeyCapture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <QSocketNotifier>
#include <cstdlib>

#include "InputCore.h"

namespace x7input {

std::unique_ptr<X11KeyCapture> X11KeyCapture::start(InputCore& core, std::string* error) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        *error = std::getenv("WAYLAND_DISPLAY")
                     ? "no X11 display: this Wayland session offers no global key capture"
                     : "no X11 display (DISPLAY is unset)";
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        *error = std::string("cannot open the X11 display ") + name;
        return nullptr;
    }
    int opcode = 0, firstEvent = 0, firstError = 0;
    // 2.2 asked for, 2.0 accepted: raw events exist since 2.0; later versions only deliver them
    // during other clients' grabs as well.
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) ||
        XIQueryVersion(display, &major, &minor) != Success || major < 2) {
        XCloseDisplay(display);
        *error = std::string("the X11 display ") + name + " has no XInput 2 extension";
        return nullptr;
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask;
    // Master devices only: each physical event once, whichever keyboard or mouse sent it.
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Once the server has the selection, every later event is ours.
    XSync(display, False);
    error->clear();
    return std::unique_ptr<X11KeyCapture>(new X11KeyCapture(core, display, opcode));
}

X11KeyCapture::X11KeyCapture(InputCore& core, _XDisplay* display, int xiOpcode)
    : core_(core), display_(display), xiOpcode_(xiOpcode) {
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11KeyCapture::readEvents);
}

X11KeyCapture::~X11KeyCapture() {
    notifier_.reset();
    XCloseDisplay(display_);
}

void X11KeyCapture::readEvents() {
    // XPending reads what the socket holds; the loop also drains events Xlib queued while it
    // waited for a reply (the pointer query), which would not wake the notifier again.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != xiOpcode_ ||
            !XGetEventData(display_, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        switch (cookie->evtype) {
            case XI_RawKeyPress:
                handleKey(raw->detail, true);
                break;
            case XI_RawKeyRelease:
                handleKey(raw->detail, false);
                break;
            case XI_RawButtonPress:
                handleButton(raw->detail, true);
                break;
            case XI_RawButtonRelease:
                handleButton(raw->detail, false);
                break;
            default:
                break;
        }
        XFreeEventData(display_, cookie);
    }
}

void X11KeyCapture::handleKey(int keycode, bool isDown) {
    const HookKeyEvent event = translator_.translateXKeycode(keycode, isDown);
    core_.keyEvent(event.scanCode, event.flags, event.isDown);
}

void X11KeyCapture::handleButton(int button, bool isDown) {
    const uint32_t message = xButtonMessage(button, isDown);
    if (message == 0)
        return;  // wheel and extra buttons: not worth a round trip
    // Raw events carry no position: ask where the pointer is now.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int modifiers = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX,
                  &winY, &modifiers);
    core_.mouseMessage(message, rootX, rootY);
}

}  // namespace x7input
